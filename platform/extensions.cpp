#include "platform/extensions.h"

#include <algorithm>

#include "platform/base/names.h"

namespace extensions {
namespace {

std::vector<Value> Parameters;
Value Result;

}  // namespace

std::optional<Value> Call(std::span<const Routine> routines, std::string_view name,
                          std::vector<Value> parameters) {
    const auto routine = std::ranges::find(routines, dos::UpperCase(name), &Routine::name);
    if (routine == routines.end()) return std::nullopt;
    Parameters = std::move(parameters);
    Result = Nil{};
    routine->entry();
    return Result;
}

int ParameterCount() { return static_cast<int>(Parameters.size()); }

int IntegerParameter(int number) {
    if (number < 1 || number > ParameterCount()) return 0;
    const int* value = std::get_if<int>(&Parameters[number - 1]);
    return value ? *value : 0;
}

void ReturnLogical(bool value) { Result = value; }

}  // namespace extensions
