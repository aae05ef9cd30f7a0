#include "ui/form_texts.h"

#include <QMenu>
#include <QString>
#include <QWidget>

namespace stadedit {

// Labels, buttons, line edits and actions all call their text "text"; a menu calls it its
// title.
void ApplyFormTexts(QWidget& form, std::span<const FormText> texts) {
    for (const FormText& entry : texts) {
        const QString name = FromUtf8(entry.control);
        const QString text = FromUtf8(entry.text);
        if (form.objectName() == name) {
            form.setWindowTitle(text);
        } else if (auto* menu = form.findChild<QMenu*>(name)) {
            menu->setTitle(text);
        } else if (auto* control = form.findChild<QObject*>(name)) {
            control->setProperty("text", text);
        }
    }
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace stadedit
