#pragma once

#include "editor/editor_fields.h"

namespace stadedit {

class TForm;

// The main window's controls as the editor sees them: texts in Windows-1252 bytes, marks and
// the search mode.
class WindowFields : public EditorFields {
public:
    explicit WindowFields(const TForm& form) : form_(form) {}

    std::string text(TextField field) const override;
    void setText(TextField field, const std::string& text) override;
    void setChecked(CheckMark mark, bool checked) override;
    bool isChecked(CheckMark mark) const override;
    bool isSelected(SearchMode mode) const override;

private:
    const TForm& form_;
};

}  // namespace stadedit
