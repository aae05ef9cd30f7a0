#pragma once

#include <exception>
#include <string>
#include <utility>

namespace stadedit {

// Every failure of the editor travels as one of these; the window shows what() to the user.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Ends a handler without a message box: the failure convention drops it silently.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

}  // namespace stadedit
