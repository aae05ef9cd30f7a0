/*
 * Saves the variable's old value, sets the new one and puts the old one back on destruction; an
 * empty optional stands for an unset variable both ways, so one that was absent is removed again.
 */
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace stadedit::testing {

// An environment variable set for one test and put back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedEnvironment() { set(old_); }

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the characters must outlive this object, as a literal's do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace stadedit::testing
