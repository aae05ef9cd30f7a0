#pragma once

#include <optional>
#include <string>

namespace stadedit {

// Whether a person may be at the keyboard: standard input and standard error are a terminal.
bool IsInteractive();

// Asks `question` on standard error and reads the answer from standard input: true for an
// answer that starts with "y" or "Y".
bool AskYesNo(const std::string& question);

// One line of standard input, without its end, in UTF-8; nothing at the input's end.
std::optional<std::string> ReadLine();

}  // namespace stadedit
