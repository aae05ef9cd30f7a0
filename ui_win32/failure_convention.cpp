#include "ui_win32/failure_convention.h"

#include <windows.h>

#include <exception>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "ui_common/failure_text.h"
#include "ui_win32/application.h"
#include "ui_win32/utf16.h"
#include "ui_win32/windows1252.h"

namespace stadedit {

namespace {

// Our messages quote the user's texts in the data files' code page.
std::wstring MessageOf(const std::exception& failure) {
    if (dynamic_cast<const EUnencodableText*>(&failure) != nullptr) {
        return WideFromUtf8(failure.what());
    }
    return DecodeWindows1252(failure.what());
}

BOOL CALLBACK DisableIfEnabled(HWND window, LPARAM disabled) {
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND>*>(disabled)->push_back(window);
    }
    return TRUE;
}

// The box belongs to the hidden application window, which no user sees or disables, so the
// program's own windows are disabled by hand while it is up, and the one that was active is
// active again after. The hidden owner stands where the active window is: the system shows
// an owned box on its owner's monitor.
void ShowFailure(const std::wstring& message) {
    const HWND owner = Application().Handle();
    const HWND active = GetActiveWindow();
    RECT place;
    if (active != nullptr && GetWindowRect(active, &place)) {
        SetWindowPos(owner, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), DisableIfEnabled,
                      reinterpret_cast<LPARAM>(&disabled));
    MessageBoxW(owner, FailureText(message).c_str(), Application().Title().c_str(),
                MB_OK | MB_ICONERROR);
    for (const HWND window : disabled) {
        EnableWindow(window, TRUE);
    }
    if (active != nullptr && IsWindow(active)) {
        SetActiveWindow(active);
    }
}

}  // namespace

std::wstring FailureText(const std::wstring& message) {
    return WideFromUtf8(FailureText(Utf8FromWide(message)));
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const std::exception& failure) {
        ShowFailure(MessageOf(failure));
    }
}

}  // namespace stadedit
