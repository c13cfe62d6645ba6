#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "result/failure.h"
#include "result/status.h"

// A value, or the one-line message of why there is none: the Status of an operation that
// gives something back. Asking a failed Result for its value is a fault of the caller and
// ends the program rather than read what is not there.
template <typename T>
class [[nodiscard]] Result {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a value is returned as a Result.
    Result(T value) : stored(std::move(value)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a Failure is returned as a Result.
    Result(Failure failure) : message(std::move(failure.message)) {}

    bool ok() const { return stored.has_value(); }
    const T& value() const&
    {
        if (!stored)
            std::abort();
        return *stored;
    }
    T& value() &
    {
        if (!stored)
            std::abort();
        return *stored;
    }
    T&& value() &&
    {
        if (!stored)
            std::abort();
        return std::move(*stored);
    }
    // Why there is no value; empty when there is one.
    const std::string& error() const { return message; }
    // The outcome without the value, to pass a failure on from a function giving nothing back.
    Status status() const { return ok() ? Status() : Status(Failure{message}); }

private:
    std::optional<T> stored;
    std::string message;
};
