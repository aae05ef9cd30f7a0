#include "table_cli/terminal.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "spreadsheet/utf8.h"
#include "table_cli/console_output.h"

namespace stadedit {

bool IsInteractive() {
    return _isatty(_fileno(stdin)) != 0 && _isatty(_fileno(stderr)) != 0;
}

// A console hands out what was typed in its own code page unless it is read in its wide
// characters; a file or a pipe is read as the bytes it holds.
std::optional<std::string> ReadLine() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!ConsoleOutput::IsConsole(input)) {
        std::string line;
        if (!std::getline(std::cin, line)) {
            return std::nullopt;
        }
        // A line typed into a file or a pipe on Windows ends in CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return line;
    }
    std::u16string line;
    wchar_t typed = 0;
    DWORD read = 0;
    bool ended = false;  // by its line end, not by the console's end of input
    while (::ReadConsoleW(input, &typed, 1, &read, nullptr) && read == 1) {
        if (typed == L'\n') {
            ended = true;
            break;
        }
        if (typed != L'\r') {
            line += static_cast<char16_t>(typed);
        }
    }
    if (!ended && line.empty()) {
        return std::nullopt;
    }
    // A line that is no UTF-16 text (a surrogate without its partner) reads as no answer: an
    // import is never written on an answer that could not be read.
    return Utf8FromUtf16(line).value_or(std::string());
}

}  // namespace stadedit
