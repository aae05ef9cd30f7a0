#pragma once

#include "editor/editor_fields.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace stadedit {

// The main window's controls as the editor sees them: texts in Windows-1252 bytes, marks and
// the search mode. QLineEdit already raises textChanged only for a different text, and raises
// it before setText returns, as the editor expects.
class WindowFields : public EditorFields {
public:
    // The controls are found in `window` by their names when asked for, so that the fields
    // can be made before the window's form is set up.
    explicit WindowFields(const QWidget& window) : window_(window) {}

    std::string text(TextField field) const override;
    void setText(TextField field, const std::string& text) override;
    void setChecked(CheckMark mark, bool checked) override;
    bool isChecked(CheckMark mark) const override;
    bool isSelected(SearchMode mode) const override;

private:
    QLineEdit* lineEdit(TextField field) const;
    QCheckBox* checkBox(CheckMark mark) const;
    QRadioButton* radioButton(SearchMode mode) const;

    const QWidget& window_;
};

}  // namespace stadedit
