#pragma once

#include <windows.h>

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace stadedit {
class TAboutForm;
class TStadEdit;
}  // namespace stadedit

namespace stadedit::testing {

// The program's windows on a thread of their own, made and run as the program's entry makes
// and runs them, so that a test drives them from its own thread through messages, as the user
// and the system do, and can answer the message boxes they show.
class WindowThread {
public:
    WindowThread();
    // Closes the main window, as the user does, unless the program has ended already.
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    TStadEdit& StadEdit() const { return *stadEdit_; }
    TAboutForm& AboutForm() const { return *aboutForm_; }
    HWND Control(std::string_view name) const;
    DWORD id() const { return id_; }

    // Runs a function on the window thread between two events; returns when it has run.
    void Run(const std::function<void()>& function) const;
    // Returns when the window thread has handled every message posted to it before.
    void Settle() const;
    // Waits for the event loop to end and gives its exit code; nothing after 10 seconds.
    std::optional<int> Exit();

private:
    std::thread thread_;
    DWORD id_ = 0;
    HWND caller_ = nullptr;
    TStadEdit* stadEdit_ = nullptr;
    TAboutForm* aboutForm_ = nullptr;
    std::future<int> exit_;
};

// A message box that a window of the thread shows.
struct MessageBoxSeen {
    HWND box = nullptr;
    std::wstring caption;
    std::wstring text;
    bool errorIcon = false;
    int buttons = 0;
};

// The first message box the thread shows within a few seconds; none, if it shows none.
MessageBoxSeen WaitForMessageBox(DWORD threadId);
// Presses OK, as the user does.
void CloseMessageBox(const MessageBoxSeen& seen);

// The density the test run set for the screen (STADEDIT_TEST_DPI; 96 when unset), and a
// designed length at that density, rounded as Windows rounds it.
UINT ScreenDpi();
int AtScreenDpi(int designed, UINT dpi = ScreenDpi());
// Left, top, width and height each at that density.
RECT AtScreenDpi(const RECT& designed, UINT dpi = ScreenDpi());

std::wstring TextOf(HWND window);
// The control's rectangle in its window's client coordinates.
RECT ClientRectOf(HWND control);

}  // namespace stadedit::testing
