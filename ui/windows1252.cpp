#include "ui/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "ui/unencodable_text.h"

namespace stadedit {

std::string EncodeWindows1252(const QString& text) {
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        throw EUnencodableText(text);
    }
    return bytes.toStdString();
}

QString DecodeWindows1252(const std::string& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace stadedit
