#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace stadedit::testing {

// Keys pressed in the console whose input is `input`, each down and up, "\r" as Enter: a
// program that reads the console takes them as typed, those typed before it asks at its
// first read.
inline void TypeIntoConsole(HANDLE input, std::wstring_view keys) {
    std::vector<INPUT_RECORD> presses;
    for (const wchar_t key : keys) {
        for (const BOOL down : {TRUE, FALSE}) {
            INPUT_RECORD press{};
            press.EventType = KEY_EVENT;
            press.Event.KeyEvent.bKeyDown = down;
            press.Event.KeyEvent.wRepeatCount = 1;
            press.Event.KeyEvent.wVirtualKeyCode = key == L'\r' ? VK_RETURN : 0;
            press.Event.KeyEvent.uChar.UnicodeChar = key;
            presses.push_back(press);
        }
    }
    DWORD written = 0;
    WriteConsoleInputW(input, presses.data(), static_cast<DWORD>(presses.size()), &written);
}

// Every line of the console's screen down to the cursor's, without the spaces that fill it
// to the width.
inline std::wstring ConsoleScreen(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen, &info);
    std::wstring shown;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, line.data(), info.dwSize.X, COORD{0, row}, &read);
        line.erase(line.find_last_not_of(L' ') + 1);
        shown += line + L"\n";
    }
    return shown;
}

}  // namespace stadedit::testing
