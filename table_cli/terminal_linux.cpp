#include "table_cli/terminal.h"

#include <unistd.h>

#include <iostream>

namespace stadedit {

bool IsInteractive() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

// A terminal sends what is typed in UTF-8, as it is read.
std::optional<std::string> ReadLine() {
    std::string line;
    if (!std::getline(std::cin, line)) {
        return std::nullopt;
    }
    // A line written on Windows ends in CR LF.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

}  // namespace stadedit
