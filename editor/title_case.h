#pragma once

#include <string>

namespace stadedit {

// Upper-cases an ASCII letter at the start and after each space, and changes nothing else:
// the game's names are compared byte for byte, so this is the only allowance for case.
std::string TitleCase(std::string text);

}  // namespace stadedit
