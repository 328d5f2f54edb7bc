// The extension interface of the records program's run time: database code calls native routines by name,
// and these fetch their parameters and leave their result here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace extensions {

using Nil = std::monostate;
using Value = std::variant<Nil, bool, int, std::string>;

struct Routine {
    std::string_view name;
    void (*entry)();
};

// Nothing when no routine has that name, in whatever case.
std::optional<Value> Call(std::span<const Routine> routines, std::string_view name,
                          std::vector<Value> parameters = {});

// For the routine being called. Parameters count from 1; one that is missing or no number is 0.
int ParameterCount();
int IntegerParameter(int number);
void ReturnLogical(bool value);

}  // namespace extensions
