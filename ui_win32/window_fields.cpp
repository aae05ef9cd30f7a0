#include "ui_win32/window_fields.h"

#include <windows.h>

#include "ui_common/editor_field_names.h"
#include "ui_win32/form.h"
#include "ui_win32/window_text.h"
#include "ui_win32/windows1252.h"

namespace stadedit {

std::string WindowFields::text(TextField field) const {
    return EncodeWindows1252(WindowText(form_.Control(ControlNameOf(field))));
}

// A text field tells its window of every new text, an equal one included; the editor asks
// that an equal text change nothing. The window's change handler runs inside SetWindowText,
// before it returns.
void WindowFields::setText(TextField field, const std::string& text) {
    const HWND edit = form_.Control(ControlNameOf(field));
    const std::wstring decoded = DecodeWindows1252(text);
    if (WindowText(edit) == decoded) {
        return;
    }
    SetWindowTextW(edit, decoded.c_str());
}

void WindowFields::setChecked(CheckMark mark, bool checked) {
    if (isChecked(mark) != checked) {
        SendMessageW(form_.Control(ControlNameOf(mark)), BM_SETCHECK,
                     checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

bool WindowFields::isChecked(CheckMark mark) const {
    return SendMessageW(form_.Control(ControlNameOf(mark)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool WindowFields::isSelected(SearchMode mode) const {
    return SendMessageW(form_.Control(ControlNameOf(mode)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace stadedit
