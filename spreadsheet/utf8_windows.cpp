/*
 * Checks and converts between UTF-8 and UTF-16 with the Windows API. Each conversion calls the API
 * twice, first without a buffer to learn the length, then to fill a string of exactly that size.
 */
#include "spreadsheet/utf8.h"

#include <windows.h>

namespace stadedit {

// The pointer casts below rest on this: with a four-byte wchar_t they would read two units as one.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows's wide characters are UTF-16 units");

// MultiByteToWideChar answers 0 for empty text as for malformed text.
bool IsUtf8(std::string_view bytes) {
    return bytes.empty() || ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                  static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// WC_ERR_INVALID_CHARS: without it an unpaired surrogate becomes U+FFFD.
std::optional<std::string> Utf8FromUtf16(std::u16string_view units) {
    // The API answers 0 for no units too, which the length check below would take for malformed
    // text. TableText can pass none, as when a piece holds only the byte-order mark.
    if (units.empty()) {
        return std::string();
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
    const int size = static_cast<int>(units.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, size, nullptr, 0,
                                             nullptr, nullptr);
    // The input is not empty here, so 0 means that the conversion failed, as on an unpaired
    // surrogate.
    if (length <= 0) {
        return std::nullopt;
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, size, utf8.data(), length, nullptr,
                          nullptr);
    return utf8;
}

// Without MB_ERR_INVALID_CHARS a malformed piece becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return std::u16string();
    }
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::u16string();
    }
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, reinterpret_cast<wchar_t*>(units.data()),
                          length);
    return units;
}

}  // namespace stadedit
