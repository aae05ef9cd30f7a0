#pragma once

#include <QString>

#include "datafiles/exception.h"

namespace stadedit {

// A text with a character that the data files cannot hold. Its message quotes the text as the
// user typed it, which no code page could, so it is kept in UTF-8 rather than Windows-1252.
class EUnencodableText : public Exception {
public:
    explicit EUnencodableText(const QString& text);
    QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace stadedit
