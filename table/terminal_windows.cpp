#include "table/terminal.h"

#include <io.h>

#include <cstdio>
#include <iostream>

namespace stadedit {

bool IsInteractive() {
    return _isatty(_fileno(stdin)) != 0 && _isatty(_fileno(stderr)) != 0;
}

bool AskYesNo(const std::string& question) {
    std::cerr << question << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace stadedit
