/*
 * Keeps texts and check marks in maps that fill as they are set, so a field never set reads as
 * empty and a mark never set as unchecked.
 */
#include "tests/support/fake_editor_fields.h"

namespace stadedit::testing {

std::string FakeEditorFields::text(TextField field) const {
    const auto found = texts_.find(field);
    return found == texts_.end() ? std::string() : found->second;
}

void FakeEditorFields::setText(TextField field, const std::string& text) {
    if (this->text(field) == text) {
        return;
    }
    texts_[field] = text;
    if (changed) {
        changed(field);
    }
}

bool FakeEditorFields::isChecked(CheckMark mark) const {
    const auto found = checks_.find(mark);
    return found != checks_.end() && found->second;
}

}  // namespace stadedit::testing
