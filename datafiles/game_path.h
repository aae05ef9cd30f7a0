#pragma once

#include <string>
#include <string_view>

namespace stadedit {

// Where a path as the game writes it ("c:\brenmoor9900\data\stadium.dat": Windows-1252 text,
// "\" between names, perhaps a drive letter) is on Linux, where the game runs under Wine:
// - every "\" separates folders, as "/" does;
// - a drive letter names that drive of the Wine prefix of the user's Windows programs:
//   $WINEPREFIX when set and not empty, else ~/.wine; the drive is its dosdevices/<letter>:
//   entry, the letter in lower case as Wine keeps it;
// - each name along the path is looked for as written, and when it is not there, ignoring
//   case as the game's own platform does (letters outside ASCII too); of several such names
//   the first in byte order.
// A name that is not there in any case is kept as written, so that opening the path fails
// and tells which part is missing. The path must hold no NUL.
std::string LinuxPathOf(std::string_view gamePath);

// The Wine prefix that a drive letter leads into, for messages that say where a path led.
std::string WinePrefix();

}  // namespace stadedit
