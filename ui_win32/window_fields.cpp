/*
 * Gives the editor its view of the main window by turning each enumerator into a control's name
 * and asking the form for that control on each call. Nothing is cached: the controls themselves
 * hold the texts, marks and search mode, so a read sees the user's latest input. Texts are
 * converted between the controls' UTF-16 and the editor's Windows-1252 bytes in both directions.
 */
#include "ui_win32/window_fields.h"

#include <windows.h>

#include <string_view>

#include "ui_win32/form.h"
#include "ui_win32/window_text.h"
#include "ui_win32/windows1252.h"

namespace stadedit {

namespace {

// These names must match the window's control table letter for letter; the compiler does not check
// that they do.
std::string_view NameOf(TextField field) {
    switch (field) {
        case TextField::Path:
            return "Path";
        case TextField::SearchStad:
            return "SearchStad";
        case TextField::StadName:
            return "StadName";
        case TextField::Capacity:
            return "Capacity";
        case TextField::StadId:
            return "StadId";
        case TextField::StadSeat:
            return "StadSeat";
        case TextField::NearbyStad:
            return "NearbyStad";
        case TextField::StadCity:
            return "StadCity";
        case TextField::StadHeating:
            return "StadHeating";
        case TextField::StadCovered:
            return "StadCovered";
    }
    return {};
}

std::string_view NameOf(CheckMark mark) {
    switch (mark) {
        case CheckMark::NameCheck:
            return "NameCheck";
        case CheckMark::Capcheck:
            return "Capcheck";
        case CheckMark::SeatCheck:
            return "SeatCheck";
    }
    return {};
}

std::string_view NameOf(SearchMode mode) {
    switch (mode) {
        case SearchMode::Stadrad:
            return "Stadrad";
        case SearchMode::userrad:
            return "userrad";
        case SearchMode::idrad:
            return "idrad";
    }
    return {};
}

}  // namespace

std::string WindowFields::text(TextField field) const {
    // Throws EUnencodableText when the field holds a character outside Windows-1252, so even
    // reading a field can fail.
    return EncodeWindows1252(WindowText(form_.Control(NameOf(field))));
}

// A text field tells its window of every new text, an equal one included; the editor asks
// that an equal text change nothing. The window's change handler runs inside SetWindowText,
// before it returns.
void WindowFields::setText(TextField field, const std::string& text) {
    const HWND edit = form_.Control(NameOf(field));
    const std::wstring decoded = DecodeWindows1252(text);
    if (WindowText(edit) == decoded) {
        return;
    }
    SetWindowTextW(edit, decoded.c_str());
}

void WindowFields::setChecked(CheckMark mark, bool checked) {
    // BM_SETCHECK sends the window no click notification, unlike a click by the user.
    if (isChecked(mark) != checked) {
        SendMessageW(form_.Control(NameOf(mark)), BM_SETCHECK,
                     checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

bool WindowFields::isChecked(CheckMark mark) const {
    return SendMessageW(form_.Control(NameOf(mark)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool WindowFields::isSelected(SearchMode mode) const {
    // Radio buttons answer the same query as check boxes; with none selected, each mode gives
    // false.
    return SendMessageW(form_.Control(NameOf(mode)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace stadedit
