#include "ui_win32/about_form.h"

#include "ui_common/about_form_texts.h"
#include "ui_win32/application.h"

namespace stadedit {

namespace {

constexpr LinkSettings kMailLink{
    .DetectMouse = true,
    .UrlType = TUrlType::Mail,
    .URL = kAuthorMail,
    .ActiveColor = RGB(255, 0, 0),
    .MailSubject = kMailSubject,
};

// The credit line wraps at its designed width into two lines of the window font.
constexpr ControlDescription kAboutFormControls[] = {
    {{"Label1", ControlKind::WrappedLabel, 8, 16, 180, 26}},
    {{"RUrllabel1", ControlKind::LinkLabel, 72, 64, 0, 13}, &kMailLink},
};

// A dialog frame: not resizable, only the close button, no icon in the caption. It was drawn
// by its client area alone, so its frame is the system's.
constexpr FormDescription kAboutForm{
    .className = L"TAboutForm",
    .name = "AboutForm",
    .texts = kAboutFormTexts,
    .controls = kAboutFormControls,
    .position = {350, 232},
    .outerSize = {0, 0},
    .clientSize = {193, 111},
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
    .extendedStyle = WS_EX_DLGMODALFRAME,
    .fontFamily = L"Verdana",
    .fontPixels = 11,
    .fontColor = RGB(255, 255, 255),
};

bool IsWindowOfThisProgram(HWND window) {
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

}  // namespace

TAboutForm::TAboutForm(const TApplication& application)
    : TForm(kAboutForm, application.Handle(), nullptr, nullptr) {}

void TAboutForm::ShowInFront() {
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
}

void TAboutForm::FormDeactivate() {
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT TAboutForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Only a window of this program taking the focus hides it; another application's
        // does not, so it stays until the user comes back.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE &&
                IsWindowOfThisProgram(reinterpret_cast<HWND>(lParam))) {
                FormDeactivate();
            }
            break;
        // Closing a window that is not the main window hides it.
        case WM_CLOSE:
            ShowWindow(Handle(), SW_HIDE);
            return 0;
    }
    return TForm::HandleMessage(message, wParam, lParam);
}

}  // namespace stadedit
