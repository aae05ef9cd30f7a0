#include "table_cli/command_line.h"

#include "datafiles/game_path.h"

namespace stadedit {

// The terminal hands over UTF-8 already, and standard output is bytes.
std::vector<std::string> StartCommandLine(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string PlatformPathOf(const std::string& gamePath) {
    return LinuxPathOf(gamePath);
}

std::string DriveOf(const std::string& typed) {
    return "drive " + typed.substr(0, 2) + " of the Wine prefix " + WinePrefix();
}

const char* const kDataFolderUsage =
    "DATA_FOLDER is a Linux path, or as the game writes it (c:\\brenmoor9900\\data: a\n"
    "drive of the Wine prefix, names in any case).\n";

}  // namespace stadedit
