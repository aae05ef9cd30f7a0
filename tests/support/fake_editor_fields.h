#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "editor/editor_fields.h"

namespace stadedit::testing {

// The main window's fields as the editor sees them, with the window's change-event rule:
// setting a different text raises `changed` once, before setText returns; the same text
// raises nothing.
class FakeEditorFields : public EditorFields {
public:
    std::string text(TextField field) const override;
    void setText(TextField field, const std::string& text) override;
    void setChecked(CheckMark mark, bool checked) override { checks_[mark] = checked; }
    bool isChecked(CheckMark mark) const override;
    bool isSelected(SearchMode mode) const override { return selected_ == mode; }

    // What the user does: select a search mode, type into a field (which raises the change
    // event like any other change of text).
    void select(SearchMode mode) { selected_ = mode; }
    void type(TextField field, const std::string& text) { setText(field, text); }

    std::function<void(TextField)> changed;

private:
    std::map<TextField, std::string> texts_;
    std::map<CheckMark, bool> checks_;
    std::optional<SearchMode> selected_;
};

}  // namespace stadedit::testing
