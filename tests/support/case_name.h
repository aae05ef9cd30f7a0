#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace stadedit::testing {

// A parameterized case's name made of what its row holds, in the letters gtest takes (letters,
// digits and "_"): letters and digits as they are, a space as "_", any other byte as "x" and
// its two hexadecimal digits, so that rows that differ have names that differ, and a failing
// case says which row it is.
inline std::string CaseName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z')) {
            name += c;
        } else if (c == ' ') {
            name += '_';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", byte);
            name += hex;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace stadedit::testing
