#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_fields.h"

namespace stadedit::testing {

// What every window's EditorFields promises the editor (see EditorFields), checked on a
// window that shows a stadium found, its editor wired as the window wires it: every field
// keeps the Windows-1252 bytes it is given; an equal text changes nothing, a different one
// runs the field's change event (which ticks its mark) before the set returns; each mark
// holds what it is set to; the search mode selected is the one read. `select(mode)` selects
// a mode as the user does. Returns each promise broken, saying what broke.
std::vector<std::string> BrokenEditorFieldsPromises(
    EditorFields& fields, const std::function<void(SearchMode mode)>& select);

}  // namespace stadedit::testing
