/*
 * Runs a link label as a window class of its own, with its own drawing and mouse tracking. The
 * window procedure ties each window to its C++ object through the window's user data, set while
 * the window is being created, and passes later messages to handleMessage. Two flags carry the
 * mouse state: one makes the enter and leave reactions run once per visit, the other remembers a
 * press until the release that may open the link. A colour change only stores the value and asks
 * for a repaint.
 */
#include "ui_win32/rurllabel.h"

#include <windowsx.h>

#include "ui_win32/application_title.h"
#include "ui_win32/link_opener.h"
#include "ui_win32/window_text.h"

namespace stadedit {

namespace {

constexpr wchar_t kClassName[] = L"TRUrllabel";
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

// The procedure comes in as a parameter because it is a private member of the label class, out of
// reach from here.
void RegisterWindowClass(WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    // The class is registered once per process; the second and later labels find it here.
    if (GetClassInfoExW(instance, kClassName, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

TRUrllabel::TRUrllabel(HWND parent, int id, int left, int top, int height,
                       const std::wstring& caption) {
    RegisterWindowClass(WindowProcedure);
    // The result is not kept: the window procedure stores the handle in handle_ during this call,
    // from the pointer passed last. The width starts at 0, so nothing shows until the window is
    // widened.
    CreateWindowExW(0, kClassName, caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, left,
                    top, 0, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    GetModuleHandleW(nullptr), this);
}

TRUrllabel::~TRUrllabel() {
    // A parent window destroys its children with itself, so the label's window may be gone
    // already.
    if (IsWindow(handle_)) {
        // Cut the tie first: DestroyWindow sends messages before it returns, and they must not
        // reach an object that is being destroyed.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void TRUrllabel::setMailSubject(const std::wstring& subject) {
    if (UrlType == TUrlType::Mail) {
        mailSubject_ = subject;
        return;
    }
    MessageBoxW(nullptr, L"Must be only on MAIL type", ApplicationTitle().c_str(),
                MB_OK | MB_TASKMODAL);
}

void TRUrllabel::setFontColor(COLORREF color) {
    fontColor_ = color;
    InvalidateRect(handle_, nullptr, TRUE);
}

std::wstring TRUrllabel::targetText() const {
    switch (UrlType) {
        case TUrlType::Http:
            return L"http://" + URL;
        case TUrlType::Mail:
            return L"mailto:" + URL + L"?Subject=" + mailSubject_;
        case TUrlType::Ftp:
            return L"ftp://" + URL;
        case TUrlType::Custom:
            return CustomUrlType + URL;
    }
    // Reached only when UrlType holds a value outside its enumerators; the URL then goes out
    // without a prefix.
    return URL;
}

LRESULT CALLBACK TRUrllabel::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    // WM_NCCREATE also goes on to handleMessage, whose default handling lets the creation
    // continue.
    if (message == WM_NCCREATE) {
        auto* label = static_cast<TRUrllabel*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        label->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(label));
    }
    auto* label = reinterpret_cast<TRUrllabel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // There is no object before WM_NCCREATE or after the destructor has cleared the pointer.
    if (label == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return label->handleMessage(message, wParam, lParam);
}

LRESULT TRUrllabel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT: {
            // The label keeps the font it is given, with underline added to its styles.
            LOGFONTW description{};
            GetObjectW(reinterpret_cast<HFONT>(wParam), sizeof description, &description);
            description.lfUnderline = TRUE;
            // The underlined copy belongs to the label; the font passed in stays the sender's.
            font_.reset(CreateFontIndirectW(&description));
            if (LOWORD(lParam)) {
                InvalidateRect(handle_, nullptr, TRUE);
            }
            return 0;
        }
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_.get());
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the erasing as done, since paint fills the whole client area; erasing here as
            // well would flicker.
            return 1;
        case WM_MOUSEMOVE:
            if (!pointerInside_) {
                pointerInside_ = true;
                // Windows reports a leave once per request, so each new visit has to ask again.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
                TrackMouseEvent(&track);
                pointerEnters();
            }
            return 0;
        case WM_MOUSELEAVE:
            pointerInside_ = false;
            pointerLeaves();
            return 0;
        case WM_LBUTTONDOWN:
            pressedInside_ = true;
            // With the capture, the release arrives here even when the pointer has left the label.
            SetCapture(handle_);
            return 0;
        case WM_LBUTTONUP:
            // Under capture the coordinates can be negative, so they are read as signed: x = -5
            // arrives as 65531 in the low word.
            buttonReleasedAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_CAPTURECHANGED:
            pressedInside_ = false;
            return 0;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

// The background is the container's, as for the system's own labels.
void TRUrllabel::paint() {
    PAINTSTRUCT paint;
    const HDC context = BeginPaint(handle_, &paint);
    RECT client;
    GetClientRect(handle_, &client);
    // The parent may also set colours on the context while it answers, so the label sets its own
    // text colour afterwards.
    const auto background = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(handle_), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
        reinterpret_cast<LPARAM>(handle_)));
    FillRect(context, &client, background != nullptr ? background : GetSysColorBrush(COLOR_BTNFACE));
    SetTextColor(context, fontColor_);
    SetBkMode(context, TRANSPARENT);
    const HGDIOBJ previous = SelectObject(context, font_.get());
    std::wstring caption = WindowText(handle_);
    DrawTextW(context, caption.data(), -1, &client, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // The label's font must not stay selected in the context, or it could not be deleted when a
    // new one replaces it.
    SelectObject(context, previous);
    EndPaint(handle_, &paint);
}

// Colour first, then the listeners: a listener sees the label as the user does.
void TRUrllabel::pointerEnters() {
    if (DetectMouse) {
        setFontColor(ActiveColor);
    }
    if (OnMouseEnter) {
        OnMouseEnter(*this);
    }
}

void TRUrllabel::pointerLeaves() {
    if (DetectMouse) {
        // Goes back to the fixed link blue, not to the colour the label had before the pointer
        // came.
        setFontColor(kLinkBlue);
    }
    if (OnMouseLeave) {
        OnMouseLeave(*this);
    }
}

// A click is a press and a release both on the label: letting go elsewhere opens nothing.
void TRUrllabel::buttonReleasedAt(POINT point) {
    RECT client;
    GetClientRect(handle_, &client);
    // Decided before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so clears
    // pressedInside_.
    const bool clicked = pressedInside_ && PtInRect(&client, point);
    ReleaseCapture();
    if (clicked) {
        OpenLink(targetText());
    }
}

}  // namespace stadedit
