/*
 * Converts between Qt's strings and Windows-1252 bytes, going through UTF-8 both ways.
 */
#include "ui/windows1252.h"

#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"

namespace stadedit {

std::string EncodeWindows1252(const QString& text) {
    const std::string utf8 = text.toStdString();
    auto bytes = Windows1252FromUtf8(utf8);
    // Without a result the caller gets an exception quoting the whole text, never partial bytes.
    if (!bytes) {
        throw EUnencodableText(utf8);
    }
    return *std::move(bytes);
}

QString DecodeWindows1252(const std::string& bytes) {
    return QString::fromStdString(Utf8FromWindows1252(bytes));
}

}  // namespace stadedit
