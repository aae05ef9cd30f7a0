#include "ui_win32/windows1252.h"

#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "ui_win32/utf16.h"

namespace stadedit {

// Through the core's codec, so the window, the table tool and the file names agree on every
// byte and on which texts are refused.
std::string EncodeWindows1252(const std::wstring& text) {
    const std::string utf8 = Utf8FromWide(text);
    auto bytes = Windows1252FromUtf8(utf8);
    if (!bytes) {
        throw EUnencodableText(utf8);
    }
    return *std::move(bytes);
}

std::wstring DecodeWindows1252(const std::string& bytes) {
    return WideFromUtf8(Utf8FromWindows1252(bytes));
}

}  // namespace stadedit
