#include "table_cli/terminal.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "table_cli/console_output.h"

namespace stadedit {

bool IsInteractive() {
    return _isatty(_fileno(stdin)) != 0 && _isatty(_fileno(stderr)) != 0;
}

// A console hands out what was typed in its own code page unless it is read in its wide
// characters; a file or a pipe is read as the bytes it holds.
std::string ReadLine() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!ConsoleOutput::IsConsole(input)) {
        std::string line;
        std::getline(std::cin, line);
        return line;
    }
    std::wstring line;
    wchar_t typed = 0;
    DWORD read = 0;
    while (::ReadConsoleW(input, &typed, 1, &read, nullptr) && read == 1 && typed != L'\n') {
        if (typed != L'\r') {
            line += typed;
        }
    }
    const int size = static_cast<int>(line.size());
    std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, line.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, line.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                          nullptr, nullptr);
    return utf8;
}

}  // namespace stadedit
