#pragma once

#include "ErrorValue.h"

#include <utility>
#include <variant>

// The outcome of an operation that can fail: either a value or an ErrorValue.
template<class T>
class Result
{
public:
    // Holds a default value; there because QCoro::waitFor needs to make one.
    Result() = default;
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(ErrorValue error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool hasValue() const { return m_state.index() == 0; }
    const T &value() const { return std::get<0>(m_state); }
    T &value() { return std::get<0>(m_state); }
    const ErrorValue &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, ErrorValue> m_state;
};
