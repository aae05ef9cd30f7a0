#include "ui/unencodable_text.h"

namespace stadedit {

namespace {

QString MessageFor(const QString& text) {
    return "'" + text + "' has characters that the data files cannot hold";
}

}  // namespace

EUnencodableText::EUnencodableText(const QString& text)
    : Exception(MessageFor(text).toStdString()), message_(MessageFor(text)) {}

}  // namespace stadedit
