// A player's spreadsheet, for the tests of what the shell opens workbooks with: opened on
// WORKBOOK, it saves TABLES\NAME.csv (NAME being the workbook's name without .xlsx) beside the
// workbook as saved.csv, as a player saves an edited table, then makes TABLES\NAME.saved.
//
// Usage: player_spreadsheet TABLES WORKBOOK
// What goes wrong shows as the NAME.saved never made, not as a message: Wine's shell gives the
// program it opens a console of its own, which closes with it.
//
// It saves at once, within the second the workbook was written: the table tool reads a file's
// time to the second (MinGW's std::filesystem), and must still take the table saved for the
// newest.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 3) {
        return 2;
    }
    const std::filesystem::path workbook = arguments[2];
    const std::filesystem::path prepared = std::filesystem::path(arguments[1]) / workbook.stem();
    std::ifstream table(std::filesystem::path(prepared).concat(L".csv"), std::ios::binary);
    std::ofstream saved(workbook.parent_path() / L"saved.csv", std::ios::binary);
    saved << std::string(std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>());
    saved.close();
    if (!table || !saved) {
        return 1;
    }
    std::ofstream(std::filesystem::path(prepared).concat(L".saved")) << "saved\n";
    return 0;
}
