#pragma once

#include <filesystem>
#include <string_view>

namespace stadedit {

// Where and how the history of our writes is kept, in one source per platform. Each raises
// Exception with what went wrong when the system refuses.

// The user's own folder for what programs keep between runs: $XDG_STATE_HOME/stadedit
// (~/.local/state/stadedit when it is not set) on Linux, %LOCALAPPDATA%\Stadium Editor on
// Windows. Never inside the game's data folder.
std::filesystem::path StateFolder();

// Writes `bytes` as the new file `path`, on the disk before it returns, name included: written
// under another name, flushed, renamed into place and the folder flushed, so that after a power
// cut the file is either there whole or not there at all.
void WriteDurably(const std::filesystem::path& path, std::string_view bytes);

// Renames `from` to `to`, the new name on the disk before it returns.
void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace stadedit
