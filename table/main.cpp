// stadium-table: the stadiums of a data folder as CSV, and edits imported back.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_size_limit.h"
#include "datafiles/windows1252.h"
#include "table/command_line.h"
#include "table/stadium_table.h"

namespace {

constexpr auto kUsage =
    "usage: stadium-table export DATA_FOLDER            CSV of every stadium to standard output\n"
    "       stadium-table import DATA_FOLDER FILE.csv [--dry-run]\n"
    "                                                   write the table's names, capacities and\n"
    "                                                   seating back; --dry-run only shows them\n";

// The terminal gives UTF-8; the game's paths are Windows-1252 text.
std::string GamePathOf(const std::string& typed) {
    const auto path = stadedit::Windows1252FromUtf8(typed);
    if (!path) {
        throw std::runtime_error("'" + typed + "' has characters the game's paths cannot hold");
    }
    return *path;
}

// Read as a stream, so that a pipe serves as well as a file ("<(sort table.csv)").
std::string ReadWhole(const std::string& name) {
    // The name is UTF-8: as a plain string, Windows would read it in its ANSI code page.
    std::ifstream in(std::filesystem::path(std::u8string(name.begin(), name.end())),
                     std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + name);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

int Run(const std::vector<std::string_view>& args) {
    if (args.size() == 2 && args[0] == "export") {
        stadedit::StadiumTable table(GamePathOf(std::string(args[1])));
        table.Export(std::cout);
        std::cout.flush();
        return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    const bool dryRun = args.size() == 4 && args[3] == "--dry-run";
    if ((args.size() == 3 || dryRun) && args[0] == "import") {
        const std::string csv = ReadWhole(std::string(args[2]));
        stadedit::StadiumTable table(GamePathOf(std::string(args[1])));
        return table.Import(csv, dryRun, std::cout, std::cerr);
    }
    const bool help = args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
    (help ? std::cout : std::cerr) << kUsage << stadedit::kDataFolderUsage;
    return help ? EXIT_SUCCESS : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = stadedit::StartCommandLine(argc, argv);
    stadedit::ReportFileSizeLimitAsDiskFull();
    std::ios::sync_with_stdio(false);
    try {
        return Run(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    } catch (const std::exception& failure) {
        std::cerr << "stadium-table: " << failure.what() << "\n";
        return EXIT_FAILURE;
    }
}
