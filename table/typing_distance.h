#pragma once

#include <cstddef>
#include <string_view>

namespace stadedit {

// Letters inserted, dropped, replaced or two neighbours swapped: how many turn `a` into `b`.
// What tells a mistyped column or option from another one.
std::size_t TypingDistance(std::string_view a, std::string_view b);

}  // namespace stadedit
