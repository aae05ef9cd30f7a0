#pragma once

#include <string>

#include "datafiles/exception.h"

namespace stadedit {

// A text with a character that the data files cannot hold. Its message quotes the text as the
// user gave it, which the code page cannot, so the message is UTF-8 where every other message
// is Windows-1252.
class EUnencodableText : public Exception {
public:
    explicit EUnencodableText(const std::string& utf8Text)
        : Exception("'" + Visible(utf8Text) + "' has characters that the data files cannot hold") {}

private:
    // A control character in the quote would cut the message at a NUL or move the text about;
    // Unicode's picture of it (U+2400 to U+241F) shows the user which one it was, and where.
    static std::string Visible(const std::string& utf8Text) {
        std::string shown;
        for (const char c : utf8Text) {
            const auto code = static_cast<unsigned char>(c);
            if (code < 32) {
                shown += {'\xE2', '\x90', static_cast<char>(0x80 + code)};
            } else {
                shown += c;
            }
        }
        return shown;
    }
};

}  // namespace stadedit
