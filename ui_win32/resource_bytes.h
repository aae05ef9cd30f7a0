#pragma once

#include <string_view>

namespace stadedit {

// The bytes of one of the program's data resources (the banner, the release notes), which
// live as long as the program. Empty when the program has no such resource.
std::string_view ResourceBytes(const wchar_t* name);

}  // namespace stadedit
