#pragma once

#include <filesystem>

namespace stadedit {

// Opens `file` with the program the desktop opens its kind of file with (xdg-open on Linux,
// the shell's association on Windows), without waiting for that program to end. False when
// no program would open it.
bool OpenWithDesktop(const std::filesystem::path& file);

}  // namespace stadedit
