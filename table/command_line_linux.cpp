#include "table/command_line.h"

namespace stadedit {

// The terminal hands over UTF-8 already, and standard output is bytes.
std::vector<std::string> StartCommandLine(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

const char* const kDataFolderUsage =
    "DATA_FOLDER is a Linux path, or as the game writes it (c:\\brenmoor9900\\data: a drive of\n"
    "the Wine prefix, names in any case).\n";

}  // namespace stadedit
