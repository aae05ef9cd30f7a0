#pragma once

#include <string>
#include <string_view>

namespace stadedit {

// Text for a message, in UTF-8 whole: what a table holds may be bytes of an 8-bit character set
// (a name, a number typed with an accent), which a terminal shows as substitutes. Its UTF-8
// stays as it is; every other byte is read as Windows-1252, which most such tables are in.
std::string Printable(std::string_view text);

}  // namespace stadedit
