#include "datafiles/windows1252.h"

#include <windows.h>

#include <algorithm>

namespace stadedit {

namespace {

constexpr UINT kWindows1252 = 1252;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Empty when `bytes` are not text of `codePage` (flags: MB_ERR_INVALID_CHARS for UTF-8).
std::wstring WideFrom(UINT codePage, DWORD flags, std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    ::MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
    return wide;
}

std::wstring Composed(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    int length = ::NormalizeString(NormalizationC, text.c_str(), size, nullptr, 0);
    // The first answer is an estimate; a buffer too small says so and gives a better one.
    while (length > 0) {
        std::wstring composed(static_cast<std::size_t>(length), L'\0');
        length = ::NormalizeString(NormalizationC, text.c_str(), size, composed.data(), length);
        if (length > 0) {
            composed.resize(static_cast<std::size_t>(length));
            return composed;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            break;
        }
        length = -length;
    }
    return {};
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view bytes) {
    if (IsAscii(bytes)) {
        return std::string(bytes);  // reads the same in both; the scans compare names often
    }
    const std::wstring wide = WideFrom(kWindows1252, 0, bytes);
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

char* WriteUtf8FromWindows1252(std::string_view bytes, char* out) {
    const std::string utf8 = Utf8FromWindows1252(bytes);
    return std::copy(utf8.begin(), utf8.end(), out);
}

// WC_NO_BEST_FIT_CHARS: without it "∞" would become "8" and "Ā" "A". The round trip catches
// whatever the system still leaves out or replaces on the way.
std::optional<std::string> Windows1252FromUtf8(std::string_view text) {
    if (IsAscii(text)) {
        return std::string(text);
    }
    const std::wstring composed = Composed(WideFrom(CP_UTF8, MB_ERR_INVALID_CHARS, text));
    if (composed.empty()) {
        return std::nullopt;
    }
    const int size = static_cast<int>(composed.size());
    const int length = ::WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, composed.data(),
                                             size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(length, 0)), '\0');
    BOOL usedDefault = FALSE;
    ::WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, composed.data(), size, bytes.data(),
                          length, nullptr, &usedDefault);
    if (length <= 0 || usedDefault || WideFrom(kWindows1252, 0, bytes) != composed) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace stadedit
