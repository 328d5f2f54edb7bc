// Gives a variable another value until the end of the scope.
#pragma once

#include <type_traits>
#include <utility>

namespace lintel {

template <typename T>
class ScopedValue {
public:
    explicit ScopedValue(T& variable) : variable_(variable), kept_(variable) {}
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), kept_(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(kept_); }

private:
    T& variable_;
    T kept_;
};

}  // namespace lintel
