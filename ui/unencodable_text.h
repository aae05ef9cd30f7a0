#pragma once

#include <QString>

#include "datafiles/exception.h"

namespace stadedit {

// A text with a character that the data files cannot hold. It keeps the text as the user
// typed it, because the message quotes it and no code page could.
class EUnencodableText : public Exception {
public:
    explicit EUnencodableText(const QString& text);
    QString message() const { return message_; }

private:
    QString message_;
};

}  // namespace stadedit
