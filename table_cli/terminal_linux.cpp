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
    return line;
}

}  // namespace stadedit
