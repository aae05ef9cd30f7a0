#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace stadedit {

// A fixed-width text field of W Windows-1252 bytes. The text ends at the first NUL, or fills
// all W bytes with no NUL at all; the game writes both forms and we must read and keep both.
template <std::size_t W>
struct Text {
    unsigned char b[W];

    std::string get() const { return std::string(view()); }

    // The text without a copy: scans compare every record, so they must not allocate.
    std::string_view view() const {
        const auto* end = static_cast<const unsigned char*>(std::memchr(b, '\0', W));
        return std::string_view(reinterpret_cast<const char*>(b),
                                end == nullptr ? W : static_cast<std::size_t>(end - b));
    }

    // Writes the bytes and pads with NULs, so no leftover bytes of an older, longer text
    // survive behind the new one. A text wider than the field changes nothing and fails.
    bool set(std::string_view text) {
        if (text.size() > W) {
            return false;
        }
        std::memcpy(b, text.data(), text.size());
        std::memset(b + text.size(), 0, W - text.size());
        return true;
    }
};

}  // namespace stadedit
