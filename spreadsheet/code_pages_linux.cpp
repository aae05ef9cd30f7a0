#include "spreadsheet/code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include "datafiles/windows1252.h"

namespace stadedit {

namespace {

// ICU's names of the converters.
const char* ConverterOf(CodePage page) {
    switch (page) {
        case CodePage::kWindows1252:
            return "windows-1252";
        case CodePage::kMacRoman:
            return "macintosh";
        case CodePage::kDos850:
            return "ibm-850";
        case CodePage::kDos437:
            return "ibm-437";
        case CodePage::kIso885915:
            return "iso-8859-15";
    }
    return "windows-1252";
}

}  // namespace

std::optional<std::string> Utf8FromCodePage(CodePage page, std::string_view bytes) {
    if (page == CodePage::kWindows1252) {
        return Utf8FromWindows1252(bytes);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(ConverterOf(page), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // A byte that is no character of the code page stops the conversion, rather than becoming
    // a substitute that would be written into the data files as part of a name.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const icu::UnicodeString text(bytes.data(), static_cast<std::int32_t>(bytes.size()), converter,
                                  status);
    ucnv_close(converter);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace stadedit
