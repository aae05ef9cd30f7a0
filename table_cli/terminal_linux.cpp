#include "table_cli/terminal.h"

#include <unistd.h>

#include <iostream>

namespace stadedit {

bool IsInteractive() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

// A terminal sends what is typed in UTF-8, as it is read.
std::string ReadLine() {
    std::string line;
    std::getline(std::cin, line);
    return line;
}

}  // namespace stadedit
