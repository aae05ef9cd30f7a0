#pragma once

#include <string>

namespace stadedit {

// The text of a failure's box, in UTF-8: the message, with a full stop unless it ends in one,
// in "!" or ")". Every character above the full stop asks for one, and the last byte of a
// character outside ASCII is always above it, so the last byte alone decides.
inline std::string FailureText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

}  // namespace stadedit
