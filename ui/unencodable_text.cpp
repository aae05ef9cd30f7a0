/*
 * The whole quoted sentence becomes UTF-8 here, and message() decodes it again.
 */
#include "ui/unencodable_text.h"

namespace stadedit {

EUnencodableText::EUnencodableText(const QString& text)
    : Exception(("'" + text + "' has characters that the data files cannot hold").toStdString()) {}

}  // namespace stadedit
