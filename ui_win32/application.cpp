#include "ui_win32/application.h"

#include <objbase.h>

#include "ui_win32/application_title.h"

namespace stadedit {

namespace {

constexpr wchar_t kClassName[] = L"TApplication";

TApplication* theApplication = nullptr;

void RegisterWindowClass(HINSTANCE instance, HICON icon) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kClassName, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

TApplication::TApplication(HINSTANCE instance)
    : instance_(instance),
      icon_(LoadIconW(instance, L"MAINICON")),
      title_(ApplicationTitle()) {
    // The banner's decoder and the shell's link handlers are COM objects of this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    RegisterWindowClass(instance_, icon_);
    // Never shown: it owns the other windows, and the failure box belongs to it.
    handle_ = CreateWindowExW(0, kClassName, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, instance_, nullptr);
    theApplication = this;
}

TApplication::~TApplication() {
    theApplication = nullptr;
    DestroyWindow(handle_);
    CoUninitialize();
}

// Tab, the arrow keys in the radio group, Enter and Escape are handled as in a dialog, for
// whichever of the program's windows the message is for.
int TApplication::Run(HWND mainWindow, int showCommand) {
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        const HWND window = GetAncestor(message.hwnd, GA_ROOT);
        if (window != nullptr && IsDialogMessageW(window, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

TApplication& Application() {
    return *theApplication;
}

}  // namespace stadedit
