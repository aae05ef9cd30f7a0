#include "ui/application_title.h"

#include <QCoreApplication>

namespace stadedit {

QString ApplicationTitle(const QString& executablePath) {
    // Both separators: the game's users also run the editor from Windows-style paths.
    const qsizetype lastSeparator =
        std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    const QString name = executablePath.mid(lastSeparator + 1).section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

}  // namespace stadedit
