#pragma once

#include "Utils/ErrorValue.h"

#include <utility>
#include <variant>

// The outcome of an operation that can fail: either its value or an error value.
template<class T>
class Result
{
public:
    // Holds a default value; only there because QCoro::waitFor needs one.
    Result() = default;
    Result(T value) : m_state(std::move(value)) {}
    Result(ErrorValue error) : m_state(std::move(error)) {}

    bool hasValue() const { return std::holds_alternative<T>(m_state); }
    const T &value() const & { return std::get<T>(m_state); }
    T &&value() && { return std::get<T>(std::move(m_state)); }
    const ErrorValue &error() const { return std::get<ErrorValue>(m_state); }

private:
    std::variant<T, ErrorValue> m_state;
};
