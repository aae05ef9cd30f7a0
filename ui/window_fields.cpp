#include "ui/window_fields.h"

#include "ui/windows1252.h"
#include "ui_stad_edit.h"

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

QLineEdit* WindowFields::lineEdit(TextField field) const {
    switch (field) {
        case TextField::Path:
            return ui_.Path;
        case TextField::SearchStad:
            return ui_.SearchStad;
        case TextField::StadName:
            return ui_.StadName;
        case TextField::Capacity:
            return ui_.Capacity;
        case TextField::StadId:
            return ui_.StadId;
        case TextField::StadSeat:
            return ui_.StadSeat;
        case TextField::NearbyStad:
            return ui_.NearbyStad;
        case TextField::StadCity:
            return ui_.StadCity;
        case TextField::StadHeating:
            return ui_.StadHeating;
        case TextField::StadCovered:
            return ui_.StadCovered;
    }
    return nullptr;
}

QCheckBox* WindowFields::checkBox(CheckMark mark) const {
    switch (mark) {
        case CheckMark::NameCheck:
            return ui_.NameCheck;
        case CheckMark::Capcheck:
            return ui_.Capcheck;
        case CheckMark::SeatCheck:
            return ui_.SeatCheck;
    }
    return nullptr;
}

QRadioButton* WindowFields::radioButton(SearchMode mode) const {
    switch (mode) {
        case SearchMode::Stadrad:
            return ui_.Stadrad;
        case SearchMode::userrad:
            return ui_.userrad;
        case SearchMode::idrad:
            return ui_.idrad;
    }
    return nullptr;
}

}  // namespace stadedit
