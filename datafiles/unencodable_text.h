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
        : Exception("'" + utf8Text + "' has characters that the data files cannot hold") {}
};

}  // namespace stadedit
