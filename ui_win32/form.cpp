#include "ui_win32/form.h"

#include <richedit.h>

#include "ui_win32/utf16.h"

namespace stadedit {

namespace {

constexpr wchar_t kFieldFontFamily[] = L"MS Sans Serif";
constexpr int kFieldFontPixels = 11;

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, name, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

struct Creation {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

// Every control starts a group of its own but the second and third radio buttons, so the
// arrow keys move only between the search modes. Tab stops are given in the order of the
// rows; a radio button is one only while selected, which the window keeps up.
Creation CreationOf(ControlKind kind) {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
        case ControlKind::Label:
            return {L"STATIC", child | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
        case ControlKind::WrappedLabel:
            return {L"STATIC", child | SS_LEFT | SS_NOPREFIX, 0};
        case ControlKind::TextField:
            return {L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::PushButton:
            return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::RadioButton:
            return {L"BUTTON", child | BS_AUTORADIOBUTTON, 0};
        case ControlKind::CheckBox:
            return {L"BUTTON", child | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
        case ControlKind::RichText:
            // Read-only: nothing reads the panel, so what a user typed there would be lost.
            return {RICHEDIT_CLASSW,
                    child | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
                    WS_EX_CLIENTEDGE};
        case ControlKind::Picture:
        case ControlKind::LinkLabel:
            break;
    }
    return {L"STATIC", child, 0};
}

}  // namespace

TForm::TForm(const FormDescription& description, HWND owner, const RECT& outer, HMENU menu,
             HICON icon)
    : description_(description),
      windowFont_(DesignedFont(description.fontFamily, description.fontPixels)),
      fieldFont_(DesignedFont(kFieldFontFamily, kFieldFontPixels)) {
    RegisterWindowClass(description.className, WindowProcedure, icon);
    const std::wstring caption = WideFromUtf8(TextOf(description.texts, description.name));
    CreateWindowExW(description.extendedStyle, description.className, caption.c_str(),
                    description.style, outer.left, outer.top, outer.right - outer.left,
                    outer.bottom - outer.top, owner, menu, GetModuleHandleW(nullptr), this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.get()), FALSE);
    createControls();
}

TForm::~TForm() {
    links_.clear();
    pictures_.clear();
    if (IsWindow(handle_)) {
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

HWND TForm::Control(std::string_view name) const {
    for (const auto& [controlName, control] : controls_) {
        if (controlName == name) {
            return control;
        }
    }
    return nullptr;
}

TRUrllabel* TForm::Link(std::string_view name) const {
    for (const auto& link : links_) {
        if (link->Handle() == Control(name)) {
            return link.get();
        }
    }
    return nullptr;
}

TImage* TForm::Picture(std::string_view name) const {
    for (const auto& picture : pictures_) {
        if (picture->Handle() == Control(name)) {
            return picture.get();
        }
    }
    return nullptr;
}

// Windows takes the tab order from the order of the controls, top first: the rows come in
// tab order, and the controls that take no focus follow in the order they are drawn over
// one another.
void TForm::createControls() {
    // The rich text panel's window class is registered by its library.
    LoadLibraryW(L"riched20.dll");
    int id = kFirstControlId;
    HWND previous = HWND_TOP;
    bool previousWasRadioButton = false;
    for (const ControlDescription& control : description_.controls) {
        const HWND made =
            createControl(control, id++, WideFromUtf8(TextOf(description_.texts, control.name)),
                          previousWasRadioButton);
        previousWasRadioButton = control.kind == ControlKind::RadioButton;
        SetWindowPos(made, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = made;
        controls_.emplace_back(control.name, made);
        if (focused_ == nullptr && (GetWindowLongW(made, GWL_STYLE) & WS_TABSTOP)) {
            focused_ = made;
        }
    }
}

HWND TForm::createControl(const ControlDescription& control, int id, const std::wstring& text,
                          bool previousWasRadioButton) {
    HWND made = nullptr;
    if (control.kind == ControlKind::Picture) {
        pictures_.push_back(std::make_unique<TImage>(
            handle_, id,
            RECT{control.left, control.top, control.left + control.width,
                 control.top + control.height},
            control.picture));
        return pictures_.back()->Handle();
    }
    if (control.kind == ControlKind::LinkLabel) {
        links_.push_back(std::make_unique<TRUrllabel>(handle_, id, control.left, control.top,
                                                      control.height, text));
        TRUrllabel& link = *links_.back();
        made = link.Handle();
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fieldFont_.get()), FALSE);
        link.DetectMouse = control.link->DetectMouse;
        link.UrlType = control.link->UrlType;
        link.URL = WideFromUtf8(control.link->URL);
        link.ActiveColor = control.link->ActiveColor;
        if (!control.link->MailSubject.empty()) {
            link.setMailSubject(WideFromUtf8(control.link->MailSubject));
        }
    } else {
        const Creation creation = CreationOf(control.kind);
        DWORD style = creation.style;
        if (control.kind != ControlKind::RadioButton || !previousWasRadioButton) {
            style |= WS_GROUP;
        }
        made = CreateWindowExW(creation.extendedStyle, creation.className, text.c_str(), style,
                               control.left, control.top, control.width, control.height,
                               handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
        if (control.kind == ControlKind::TextField) {
            // No length limit: a text field takes 32,767 characters unless told otherwise.
            SendMessageW(made, EM_LIMITTEXT, 0, 0);
        }
        const bool fieldFont =
            control.kind == ControlKind::TextField || control.kind == ControlKind::RichText;
        SendMessageW(made, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fieldFont ? fieldFont_.get() : windowFont_.get()),
                     FALSE);
    }
    fitToText(made, control);
    return made;
}

// Labels size themselves to their text in their font, keeping their designed top left: one
// line high as designed, or, wrapped, as high as their lines at the designed width.
void TForm::fitToText(HWND control, const ControlDescription& description) {
    const std::wstring text = WideFromUtf8(TextOf(description_.texts, description.name));
    switch (description.kind) {
        case ControlKind::Label:
        case ControlKind::LinkLabel:
            SetWindowPos(control, nullptr, 0, 0, TextSize(control, text.c_str()).cx,
                         description.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case ControlKind::WrappedLabel: {
            const HDC context = GetDC(control);
            const HGDIOBJ previous = SelectObject(context, windowFont_.get());
            RECT lines{0, 0, description.width, 0};
            DrawTextW(context, text.c_str(), -1, &lines,
                      DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(context, previous);
            ReleaseDC(control, context);
            SetWindowPos(control, nullptr, 0, 0, description.width, lines.bottom,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        default:
            break;
    }
}

LRESULT CALLBACK TForm::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC: {
            const auto context = reinterpret_cast<HDC>(wParam);
            SetTextColor(context, description_.fontColor);
            SetBkColor(context, RGB(0, 0, 0));
            return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
        }
        case WM_NEXTDLGCTL:
            moveFocus(wParam, lParam);
            return 0;
        // A window that is not a dialog forgets its focused control when another window takes
        // the focus; this one gives it back on its return, as a dialog does.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus != nullptr && IsChild(handle_, focus)) {
                    focused_ = focus;
                }
                return 0;
            }
            if (focused_ != nullptr && IsWindow(focused_) && !HIWORD(wParam)) {
                SetFocus(focused_);
                return 0;
            }
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

// What a dialog does for its controls: the next or previous tab stop, or the control named,
// with a text field's whole text selected when the keyboard enters it.
void TForm::moveFocus(WPARAM wParam, LPARAM lParam) {
    HWND next = nullptr;
    if (LOWORD(lParam)) {
        next = reinterpret_cast<HWND>(wParam);
    } else {
        next = GetNextDlgTabItem(handle_, GetFocus(), wParam != 0);
    }
    if (next == nullptr) {
        return;
    }
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessageW(next, EM_SETSEL, 0, -1);
    }
    SetFocus(next);
}

}  // namespace stadedit
