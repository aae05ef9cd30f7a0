#include "spreadsheet/utf8.h"

#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace stadedit {

bool IsUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto size = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t at = 0; at < size;) {
        UChar32 c;
        U8_NEXT(data, at, size, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

// A unit is at most three bytes of UTF-8, and a surrogate pair's two are four.
std::optional<std::string> Utf8FromUtf16(std::u16string_view units) {
    std::string utf8(units.size() * 3, '\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), static_cast<std::int32_t>(utf8.size()), &length, units.data(),
                static_cast<std::int32_t>(units.size()), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

// A byte of UTF-8 is at most one unit of UTF-16, and so is a substitute, which stands for one
// byte or more.
std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string units(utf8.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units.data(), static_cast<std::int32_t>(units.size()), &length,
                         utf8.data(), static_cast<std::int32_t>(utf8.size()), 0xFFFD, nullptr,
                         &status);
    units.resize(U_FAILURE(status) ? 0 : static_cast<std::size_t>(length));
    return units;
}

}  // namespace stadedit
