/*
 * Runs the program's windows and event loop on a second thread and lets a test act on them from
 * its own. A message-only window on that thread is the way in: Run() sends it a function and
 * Settle() posts it a promise. The constructor returns once the loop handles messages, Exit()
 * collects the loop's code, and the destructor joins the thread. The free functions handle message
 * boxes and compute sizes and positions.
 */
#include "tests/support/window_thread_windows.h"

#include <chrono>
#include <cstdlib>

#include "ui_win32/about_form.h"
#include "ui_win32/application.h"
#include "ui_win32/stad_edit.h"

namespace stadedit::testing {

namespace {

constexpr UINT kRunFunction = WM_APP;
constexpr UINT kReached = WM_APP + 1;
constexpr wchar_t kCallerClass[] = L"WindowThreadCaller";

// For both private messages lParam points to an object of the calling thread; it stays valid
// because that thread waits until the message is handled.
LRESULT CALLBACK CallerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunFunction) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    if (message == kReached) {
        reinterpret_cast<std::promise<void>*>(lParam)->set_value();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeCaller() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = CallerProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kCallerClass;
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, kCallerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

struct BoxSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindBox(HWND window, LPARAM search) {
    wchar_t className[16];
    GetClassNameW(window, className, 16);
    // #32770 is the system's class for dialog boxes, message boxes included.
    if (IsWindowVisible(window) && std::wstring_view(className) == L"#32770") {
        reinterpret_cast<BoxSearch*>(search)->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK ReadBoxControl(HWND control, LPARAM seen) {
    auto& box = *reinterpret_cast<MessageBoxSeen*>(seen);
    wchar_t className[16];
    GetClassNameW(control, className, 16);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // The class is checked before the style, since the low style bits differ in meaning by class:
    // 3 is SS_ICON for a static control but BS_AUTOCHECKBOX for a button.
    if (std::wstring_view(className) == L"Button") {
        ++box.buttons;
    } else if ((style & SS_TYPEMASK) == SS_ICON) {
        box.errorIcon = SendMessageW(control, STM_GETICON, 0, 0) != 0;
    }
    return TRUE;
}

}  // namespace

WindowThread::WindowThread() {
    std::promise<void> ready;
    std::future<void> running = ready.get_future();
    std::promise<int> exit;
    exit_ = exit.get_future();
    // `ready` can be captured by reference because the constructor waits for it; `exit` is moved
    // in, as the thread uses it after the constructor has returned.
    thread_ = std::thread([this, &ready, exit = std::move(exit)]() mutable {
        id_ = GetCurrentThreadId();
        // The windows are made here because Windows delivers a window's messages to the thread
        // that created it.
        TApplication application(GetModuleHandleW(nullptr));
        TStadEdit stadEdit(application);
        TAboutForm aboutForm(application);
        stadEdit.OnAbout1Click = [&aboutForm] { aboutForm.ShowInFront(); };
        stadEdit_ = &stadEdit;
        aboutForm_ = &aboutForm;
        caller_ = MakeCaller();
        // Answered once the loop runs, so the main window is shown by then.
        PostMessageW(caller_, kReached, 0, reinterpret_cast<LPARAM>(&ready));
        const int code = application.Run(stadEdit.Handle(), SW_SHOWNORMAL);
        DestroyWindow(caller_);
        exit.set_value(code);
    });
    running.wait();
}

WindowThread::~WindowThread() {
    // exit_ is no longer valid once Exit() has taken the code; that or a ready future means the
    // loop has ended and needs no WM_CLOSE.
    if (exit_.valid() && exit_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        PostMessageW(stadEdit_->Handle(), WM_CLOSE, 0, 0);
    }
    thread_.join();
}

HWND WindowThread::Control(std::string_view name) const {
    return stadEdit_->Control(name);
}

void WindowThread::Run(const std::function<void()>& function) const {
    // SendMessageW blocks until the function has run, so the pointer stays good. A function that
    // opens a modal box keeps the caller waiting until the box closes.
    SendMessageW(caller_, kRunFunction, 0, reinterpret_cast<LPARAM>(&function));
}

void WindowThread::Settle() const {
    std::promise<void> reached;
    // Posted messages are handled in order, so this one comes after those already queued. The loop
    // must be running, as nothing else ends the wait.
    PostMessageW(caller_, kReached, 0, reinterpret_cast<LPARAM>(&reached));
    reached.get_future().wait();
}

std::optional<int> WindowThread::Exit() {
    // A timeout leaves the future usable for another try; once a code is returned it is spent, and
    // this must not be called again.
    if (exit_.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        return std::nullopt;
    }
    return exit_.get();
}

MessageBoxSeen WaitForMessageBox(DWORD threadId) {
    MessageBoxSeen seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    BoxSearch search;
    while (search.found == nullptr && std::chrono::steady_clock::now() < deadline) {
        Sleep(20);
        EnumThreadWindows(threadId, FindBox, reinterpret_cast<LPARAM>(&search));
    }
    if (search.found == nullptr) {
        return seen;
    }
    seen.box = search.found;
    seen.caption = TextOf(seen.box);
    // The message itself is the static control the system numbers 0xFFFF.
    seen.text = TextOf(GetDlgItem(seen.box, 0xFFFF));
    EnumChildWindows(seen.box, ReadBoxControl, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

void CloseMessageBox(const MessageBoxSeen& seen) {
    // Posted, not sent, so this can return before the box has closed.
    PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
}

UINT ScreenDpi() {
    const char* set = std::getenv("STADEDIT_TEST_DPI");
    return set == nullptr ? 96 : static_cast<UINT>(std::atoi(set));
}

int AtScreenDpi(int designed, UINT dpi) {
    // MulDiv rounds to the nearest: 75 at 120 is 93.75 and gives 94.
    return MulDiv(designed, static_cast<int>(dpi), 96);
}

RECT AtScreenDpi(const RECT& designed, UINT dpi) {
    // Left 2 and right 4 at 120 give left 3 and width 3, so right is 6; scaling right by itself
    // would give 5.
    const int left = AtScreenDpi(designed.left, dpi);
    const int top = AtScreenDpi(designed.top, dpi);
    return {left, top, left + AtScreenDpi(designed.right - designed.left, dpi),
            top + AtScreenDpi(designed.bottom - designed.top, dpi)};
}

std::wstring TextOf(HWND window) {
    // One more for the terminating null; the resize then cuts the text to the count really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

RECT ClientRectOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // A null source means screen coordinates; the rectangle is passed as its two corner points.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace stadedit::testing
