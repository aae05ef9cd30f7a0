#pragma once

#include <windows.h>

#include <string>

namespace stadedit {

// The application object, made before any window: the program's icon, its title and the
// hidden top-level window that owns every window of the program, and the event loop.
class TApplication {
public:
    explicit TApplication(HINSTANCE instance);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    HINSTANCE Instance() const { return instance_; }
    HWND Handle() const { return handle_; }
    HICON Icon() const { return icon_; }
    const std::wstring& Title() const { return title_; }

    // Shows the main window as the program was started (maximised, minimised or at its
    // designed place) and handles events until a quit request arrives.
    int Run(HWND mainWindow, int showCommand);

private:
    HINSTANCE instance_;
    HICON icon_;
    std::wstring title_;
    HWND handle_;
};

// The one application object of the run.
TApplication& Application();

}  // namespace stadedit
