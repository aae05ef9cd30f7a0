#pragma once

#include <string_view>

namespace stadedit {

// Where the game keeps its data files unless the player installed it elsewhere: the folder
// that the window and the table tool's menu entries offer first.
inline constexpr std::string_view kGameDataFolder = "c:\\brenmoor9900\\data";

}  // namespace stadedit
