#pragma once

#include <windows.h>

namespace stadedit {

// Ends the program as soon as `window` and its controls have been painted for the first
// time: the Windows start-up benchmark times a program from its start to its window drawn,
// and nothing after. The window's first WM_PAINT draws only the window itself, its controls
// get their own after it, so they are drawn at once before the program ends. The end is
// immediate (no destructors, no DLL detaching) so that tearing down is not timed either.
inline void ExitOncePainted(HWND window) {
    static WNDPROC original = nullptr;
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(
            +[](HWND painted, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                const LRESULT result = CallWindowProcW(original, painted, message, wParam, lParam);
                if (message == WM_PAINT) {
                    RedrawWindow(painted, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                    TerminateProcess(GetCurrentProcess(), 0);
                }
                return result;
            })));
}

}  // namespace stadedit
