#include "ui_win32/stad_edit.h"

#include <algorithm>
#include <string>

#include "ui_win32/application.h"
#include "ui_win32/failure_convention.h"
#include "ui_win32/resource_bytes.h"
#include "ui_win32/screen_density.h"
#include "ui_win32/stad_edit_form.h"
#include "ui_win32/utf16.h"

namespace stadedit {

namespace {

constexpr FormDescription kStadEdit{
    .className = L"TStadEdit",
    .name = "StadEdit",
    .texts = kStadEditTexts,
    .controls = kStadEditControls,
    .position = kStadEditPosition,
    .outerSize = kStadEditOuterSize,
    .clientSize = LayoutExtent(kStadEditControls),
    .style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
    // Its owner, the application's window, is never shown: the task bar shows this one.
    .extendedStyle = WS_EX_APPWINDOW,
    .fontFamily = L"Verdana",
    .fontPixels = 9,
    .fontColor = RGB(0, 255, 255),
};

// What one click on a scroll bar's arrow scrolls by: a line of the window font.
constexpr int kLineStep = 12;

HMENU MakeMainMenu1() {
    const HMENU bar = CreateMenu();
    HMENU menu = nullptr;
    std::string_view menuName;
    for (const MenuItemDescription& item : kMainMenu1) {
        if (item.menu != menuName) {
            menuName = item.menu;
            menu = CreatePopupMenu();
            AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu),
                        WideFromUtf8(TextOf(kStadEditTexts, item.menu)).c_str());
        }
        AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                    static_cast<UINT_PTR>(item.id),
                    WideFromUtf8(TextOf(kStadEditTexts, item.item)).c_str());
    }
    return bar;
}

// The notes are kept with Unix line ends; the panel wants Windows ones.
std::wstring ReleaseNotes() {
    std::string_view notes = ResourceBytes(L"RELEASE_NOTES");
    while (!notes.empty() && (notes.back() == '\n' || notes.back() == '\r')) {
        notes.remove_suffix(1);
    }
    std::wstring text;
    for (const wchar_t c : WideFromUtf8(notes)) {
        if (c == L'\n') {
            text += L'\r';
        }
        text += c;
    }
    return text;
}

int IdOf(std::string_view name) {
    int id = TForm::kFirstControlId;
    for (const ControlDescription& control : kStadEditControls) {
        if (control.name == name) {
            return id;
        }
        ++id;
    }
    return 0;
}

}  // namespace

TStadEdit::TStadEdit(const TApplication& application)
    : TForm(kStadEdit, application.Handle(), MakeMainMenu1(), application.Icon()),
      fields_(*this),
      editor_(fields_) {
    SetWindowTextW(Control("RichTextb"), ReleaseNotes().c_str());
    fitTheScrollBarsToTheClientArea();
}

LRESULT TStadEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        // Closing the main window ends the program, with nothing asked; the windows go when
        // the event loop has ended.
        case WM_CLOSE:
            Exit1Click();
            return 0;
        // The controls are placed anew from the top-left corner, so the scrolled distance
        // starts from there too; the resize that follows scrolls to the bars' positions.
        case WM_DPICHANGED:
            scrolled_ = {0, 0};
            break;
        case WM_SIZE:
            fitTheScrollBarsToTheClientArea();
            return 0;
        case WM_HSCROLL:
            scroll(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            scroll(SB_VERT, LOWORD(wParam));
            return 0;
    }
    return TForm::HandleMessage(message, wParam, lParam);
}

void TStadEdit::command(int id, int notification) {
    static const int searchButton = IdOf("SearchButton");
    static const int save = IdOf("Save");
    static const int stadName = IdOf("StadName");
    static const int capacity = IdOf("Capacity");
    static const int stadSeat = IdOf("StadSeat");
    static const int firstRadio = IdOf("Stadrad");
    static const int lastRadio = IdOf("idrad");
    if (id == searchButton && notification == BN_CLICKED) {
        SearchButtonClick();
    } else if (id == save && notification == BN_CLICKED) {
        SaveClick();
    } else if (id == stadName && notification == EN_CHANGE) {
        StadNameChange();
    } else if (id == capacity && notification == EN_CHANGE) {
        CapacityChange();
    } else if (id == stadSeat && notification == EN_CHANGE) {
        StadSeatChange();
    } else if (id >= firstRadio && id <= lastRadio && notification == BN_CLICKED) {
        keepOnlyTheSelectedRadioButtonInTheTabOrder();
    } else if (id == kExit1) {
        Exit1Click();
    } else if (id == kAbout1) {
        About1Click();
    } else if (id == IDOK) {
        pressTheFocusedButton();
    }
}

void TStadEdit::SearchButtonClick() {
    RunHandler([this] { editor_.SearchButtonClick(); });
}

void TStadEdit::SaveClick() {
    RunHandler([this] { editor_.SaveClick(); });
}

void TStadEdit::StadNameChange() {
    RunHandler([this] { editor_.StadNameChange(); });
}

void TStadEdit::CapacityChange() {
    RunHandler([this] { editor_.CapacityChange(); });
}

void TStadEdit::StadSeatChange() {
    RunHandler([this] { editor_.StadSeatChange(); });
}

// Queued, so the command finishes before the event loop stops; nothing is asked.
void TStadEdit::Exit1Click() {
    PostQuitMessage(0);
}

void TStadEdit::About1Click() {
    if (OnAbout1Click) {
        OnAbout1Click();
    }
}

// Tab reaches the search modes only through the selected one, and passes over the group while
// none is selected; a click still selects and focuses any of them.
void TStadEdit::keepOnlyTheSelectedRadioButtonInTheTabOrder() {
    for (const auto* name : {"Stadrad", "userrad", "idrad"}) {
        const HWND radio = Control(name);
        const LONG style = GetWindowLongW(radio, GWL_STYLE);
        const bool selected = SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
        SetWindowLongW(radio, GWL_STYLE, selected ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

// Enter comes as the dialog's OK command. Neither button is the default one, so Enter in a
// field does nothing; on a focused button it presses that button, as in a dialog.
void TStadEdit::pressTheFocusedButton() {
    const HWND focus = GetFocus();
    if (focus == Control("SearchButton") || focus == Control("Save")) {
        SendMessageW(focus, BM_CLICK, 0, 0);
    }
}

// The controls keep their places from the top-left corner; a client area smaller than the
// layout scrolls to the rest. The room is measured without the scroll bars shown now: one bar
// takes room that may call for the other.
void TStadEdit::fitTheScrollBarsToTheClientArea() {
    RECT client;
    GetClientRect(Handle(), &client);
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
    const SIZE layout = Scaled(kStadEdit.clientSize, Dpi());
    const int barWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, Dpi());
    const int barHeight = GetSystemMetricsForDpi(SM_CYHSCROLL, Dpi());
    SIZE room{client.right + (style & WS_VSCROLL ? barWidth : 0),
              client.bottom + (style & WS_HSCROLL ? barHeight : 0)};
    bool horizontal = room.cx < layout.cx;
    bool vertical = room.cy < layout.cy;
    vertical = vertical || (horizontal && room.cy - barHeight < layout.cy);
    horizontal = horizontal || (vertical && room.cx - barWidth < layout.cx);
    room.cx -= vertical ? barWidth : 0;
    room.cy -= horizontal ? barHeight : 0;
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        info.nMax = (bar == SB_HORZ ? layout.cx : layout.cy) - 1;
        info.nPage = static_cast<UINT>(bar == SB_HORZ ? room.cx : room.cy);
        SetScrollInfo(Handle(), bar, &info, TRUE);
        scroll(bar, SB_ENDSCROLL);
    }
}

void TStadEdit::scroll(int bar, int request) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &info);
    const int page = static_cast<int>(info.nPage);
    switch (request) {
        case SB_LINEUP:
            info.nPos -= Scaled(kLineStep, Dpi());
            break;
        case SB_LINEDOWN:
            info.nPos += Scaled(kLineStep, Dpi());
            break;
        case SB_PAGEUP:
            info.nPos -= page;
            break;
        case SB_PAGEDOWN:
            info.nPos += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            info.nPos = info.nTrackPos;
            break;
    }
    info.fMask = SIF_POS;
    SetScrollInfo(Handle(), bar, &info, TRUE);
    GetScrollInfo(Handle(), bar, &info);
    LONG& scrolled = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
    const int by = scrolled - info.nPos;
    if (by != 0) {
        scrolled = info.nPos;
        ScrollWindowEx(Handle(), bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr,
                       nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    }
}

}  // namespace stadedit
