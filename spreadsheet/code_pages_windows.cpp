#include "spreadsheet/code_pages.h"

#include <windows.h>

#include <string>

#include "datafiles/windows1252.h"

namespace stadedit {

namespace {

UINT CodePageNumberOf(CodePage page) {
    switch (page) {
        case CodePage::kWindows1252:
            return 1252;
        case CodePage::kMacRoman:
            return 10000;
        case CodePage::kDos850:
            return 850;
        case CodePage::kDos437:
            return 437;
        case CodePage::kIso885915:
            return 28605;
    }
    return 1252;
}

}  // namespace

std::optional<std::string> Utf8FromCodePage(CodePage page, std::string_view bytes) {
    if (page == CodePage::kWindows1252) {
        return Utf8FromWindows1252(bytes);
    }
    if (bytes.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(bytes.size());
    // A byte that is no character of the code page refuses the conversion, rather than
    // becoming a substitute that would be written into the data files as part of a name.
    std::wstring wide(bytes.size(), L'\0');
    const int units = MultiByteToWideChar(CodePageNumberOf(page), MB_ERR_INVALID_CHARS,
                                          bytes.data(), size, wide.data(), size);
    if (units <= 0) {
        return std::nullopt;
    }
    std::string utf8(static_cast<std::size_t>(units) * 3, '\0');
    const int written = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(),
                                            static_cast<int>(utf8.size()), nullptr, nullptr);
    if (written <= 0) {
        return std::nullopt;
    }
    utf8.resize(static_cast<std::size_t>(written));
    return utf8;
}

}  // namespace stadedit
