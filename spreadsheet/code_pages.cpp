#include "spreadsheet/code_pages.h"

namespace stadedit {

std::string_view NameOf(CodePage page) {
    switch (page) {
        case CodePage::kWindows1252:
            return "Windows-1252";
        case CodePage::kMacRoman:
            return "Mac Roman";
        case CodePage::kDos850:
            return "DOS 850";
        case CodePage::kDos437:
            return "DOS 437";
        case CodePage::kIso885915:
            return "ISO-8859-15";
    }
    return "";
}

}  // namespace stadedit
