#pragma once

#include <string>
#include <vector>

namespace stadedit {

// The program's arguments in UTF-8, whatever the system handed them over in, with standard
// output made ready to take the export's bytes unchanged. Called once, first thing in main.
std::vector<std::string> StartCommandLine(int argc, char** argv);

// Where the game's path text (Windows-1252) leads on this platform, in UTF-8, and how the
// drive of a typed path ("c:...") is named, for messages about a folder that is not there.
std::string PlatformPathOf(const std::string& gamePath);
std::string DriveOf(const std::string& typed);

// How a data folder is written on this platform, for the usage text.
extern const char* const kDataFolderUsage;

}  // namespace stadedit
