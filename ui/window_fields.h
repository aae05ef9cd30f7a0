#pragma once

#include "editor/editor_fields.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class TStadEdit;
}

namespace stadedit {

// The main window's controls as the editor sees them: texts in Windows-1252 bytes, marks and
// the search mode. QLineEdit already raises textChanged only for a different text, and raises
// it before setText returns, as the editor expects.
class WindowFields : public EditorFields {
public:
    explicit WindowFields(const Ui::TStadEdit& ui) : ui_(ui) {}

    std::string text(TextField field) const override;
    void setText(TextField field, const std::string& text) override;
    void setChecked(CheckMark mark, bool checked) override;
    bool isChecked(CheckMark mark) const override;
    bool isSelected(SearchMode mode) const override;

private:
    QLineEdit* lineEdit(TextField field) const;
    QCheckBox* checkBox(CheckMark mark) const;
    QRadioButton* radioButton(SearchMode mode) const;

    const Ui::TStadEdit& ui_;
};

}  // namespace stadedit
