#include "table_cli/terminal.h"

#include <iostream>

namespace stadedit {

bool AskYesNo(const std::string& question) {
    std::cerr << question << std::flush;
    const std::string answer = ReadLine().value_or("");
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace stadedit
