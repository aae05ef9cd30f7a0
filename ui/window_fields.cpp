#include "ui/window_fields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/form_texts.h"
#include "ui/windows1252.h"
#include "ui_common/editor_field_names.h"

namespace stadedit {

std::string WindowFields::text(TextField field) const {
    return EncodeWindows1252(lineEdit(field)->text());
}

// A line edit given a text shows its end; a Windows text field shows its beginning,
// and a long stadium name is read from its start. An equal text leaves the field alone, where
// the user left it: QLineEdit would still move its cursor.
void WindowFields::setText(TextField field, const std::string& text) {
    QLineEdit* edit = lineEdit(field);
    const QString decoded = DecodeWindows1252(text);
    if (edit->text() == decoded) {
        return;
    }
    edit->setText(decoded);
    edit->setCursorPosition(0);
}

void WindowFields::setChecked(CheckMark mark, bool checked) {
    checkBox(mark)->setChecked(checked);
}

bool WindowFields::isChecked(CheckMark mark) const {
    return checkBox(mark)->isChecked();
}

bool WindowFields::isSelected(SearchMode mode) const {
    return radioButton(mode)->isChecked();
}

namespace {

template <typename Control, typename Field>
Control* Named(const QWidget& window, Field field) {
    return window.findChild<Control*>(FromUtf8(ControlNameOf(field)));
}

}  // namespace

QLineEdit* WindowFields::lineEdit(TextField field) const {
    return Named<QLineEdit>(window_, field);
}

QCheckBox* WindowFields::checkBox(CheckMark mark) const {
    return Named<QCheckBox>(window_, mark);
}

QRadioButton* WindowFields::radioButton(SearchMode mode) const {
    return Named<QRadioButton>(window_, mode);
}

}  // namespace stadedit
