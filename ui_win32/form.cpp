#include "ui_win32/form.h"

#include <richedit.h>

#include <algorithm>

#include "ui_win32/screen_density.h"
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

TForm::TForm(const FormDescription& description, HWND owner, HMENU menu, HICON icon)
    : description_(description), dpi_(DpiAt(description.position)) {
    RegisterWindowClass(description.className, WindowProcedure, icon);
    const std::wstring caption = WideFromUtf8(TextOf(description.texts, description.name));
    CreateWindowExW(description.extendedStyle, description.className, caption.c_str(),
                    description.style, 0, 0, 0, 0, owner, menu, GetModuleHandleW(nullptr), this);
    createControls();
    scaleTo(dpi_);
    const RECT outer = outerPlace();
    SetWindowPos(handle_, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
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

// Made empty and without a font: scaleTo gives each its place and font.
HWND TForm::createControl(const ControlDescription& control, int id, const std::wstring& text,
                          bool previousWasRadioButton) {
    if (control.kind == ControlKind::Picture) {
        pictures_.push_back(std::make_unique<TImage>(handle_, id, RECT{}, control.picture));
        return pictures_.back()->Handle();
    }
    if (control.kind == ControlKind::LinkLabel) {
        links_.push_back(std::make_unique<TRUrllabel>(handle_, id, 0, 0, 0, text));
        TRUrllabel& link = *links_.back();
        link.DetectMouse = control.link->DetectMouse;
        link.UrlType = control.link->UrlType;
        link.URL = WideFromUtf8(control.link->URL);
        link.ActiveColor = control.link->ActiveColor;
        if (!control.link->MailSubject.empty()) {
            link.setMailSubject(WideFromUtf8(control.link->MailSubject));
        }
        return link.Handle();
    }
    const Creation creation = CreationOf(control.kind);
    DWORD style = creation.style;
    if (control.kind != ControlKind::RadioButton || !previousWasRadioButton) {
        style |= WS_GROUP;
    }
    const HWND made = CreateWindowExW(
        creation.extendedStyle, creation.className, text.c_str(), style, 0, 0, 0, 0, handle_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (control.kind == ControlKind::TextField) {
        // No length limit: a text field takes 32,767 characters unless told otherwise.
        SendMessageW(made, EM_LIMITTEXT, 0, 0);
    }
    return made;
}

// The fonts at the new density reach every control before the old ones are deleted: a
// control keeps drawing with the font it was given last.
void TForm::scaleTo(UINT dpi) {
    dpi_ = dpi;
    UniqueFont windowFont =
        DesignedFont(description_.fontFamily, Scaled(description_.fontPixels, dpi));
    UniqueFont fieldFont = DesignedFont(kFieldFontFamily, Scaled(kFieldFontPixels, dpi));
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont.get()), FALSE);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlDescription& description = description_.controls[i];
        const bool fieldFontKind = description.kind == ControlKind::TextField ||
                                   description.kind == ControlKind::RichText ||
                                   description.kind == ControlKind::LinkLabel;
        SendMessageW(controls_[i].second, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fieldFontKind ? fieldFont.get() : windowFont.get()),
                     TRUE);
        if (description.kind == ControlKind::TextField) {
            // A new font gives a field margins from the font's widths, which at 120 DPI cut
            // off the last letter of the default data folder's text in its designed width: a
            // pixel at each side, scaled, leaves it whole at every density.
            const auto margin = static_cast<WORD>(Scaled(1, dpi));
            SendMessageW(controls_[i].second, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                         MAKELPARAM(margin, margin));
        }
        place(controls_[i].second, description);
    }
    windowFont_ = std::move(windowFont);
    fieldFont_ = std::move(fieldFont);
}

// The designed outer size, unless the system's frame, caption and menu bar are larger than
// those the window was drawn with: then it grows by the difference, so that the layout shows
// whole, without scroll bars.
RECT TForm::outerPlace() const {
    const SIZE designed = Scaled(description_.outerSize, dpi_);
    const SIZE client = Scaled(description_.clientSize, dpi_);
    RECT needed{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&needed, description_.style & ~(WS_HSCROLL | WS_VSCROLL),
                             GetMenu(handle_) != nullptr, description_.extendedStyle, dpi_);
    const int left = Scaled(description_.position.x, dpi_);
    const int top = Scaled(description_.position.y, dpi_);
    return {left, top, left + std::max<LONG>(designed.cx, needed.right - needed.left),
            top + std::max<LONG>(designed.cy, needed.bottom - needed.top)};
}

// Labels size themselves to their text in their font: one line high as designed, ending where
// the design ends them; a link label keeps its designed left; wrapped, as high as their lines
// at the designed width. Every other control takes its designed rectangle.
void TForm::place(HWND control, const ControlDescription& description) {
    const std::wstring text = WideFromUtf8(TextOf(description_.texts, description.name));
    const RECT designed =
        Scaled(RECT{description.left, description.top, description.left + description.width,
                    description.top + description.height},
               dpi_);
    RECT placed = designed;
    switch (description.kind) {
        case ControlKind::Label:
            placed.right = Scaled(description.end, dpi_);
            placed.left = placed.right - TextSize(control, text.c_str()).cx;
            break;
        case ControlKind::LinkLabel:
            placed.right = placed.left + TextSize(control, text.c_str()).cx;
            break;
        case ControlKind::WrappedLabel: {
            const HDC context = GetDC(control);
            const HGDIOBJ previous = SelectObject(
                context, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
            RECT lines{0, 0, designed.right - designed.left, 0};
            DrawTextW(context, text.c_str(), -1, &lines, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(context, previous);
            ReleaseDC(control, context);
            placed.bottom = placed.top + lines.bottom;
            break;
        }
        default:
            break;
    }
    SetWindowPos(control, nullptr, placed.left, placed.top, placed.right - placed.left,
                 placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
        // Moved to a screen of another density: Windows suggests the outer rectangle that keeps
        // the window's place at its new scale.
        case WM_DPICHANGED: {
            scaleTo(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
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
