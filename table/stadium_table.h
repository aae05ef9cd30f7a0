#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "datafiles/data_folder.h"

namespace stadedit {

// Every stadium of a data folder as one table: exported to CSV for a spreadsheet, and the
// spreadsheet's edits of names, capacities and seating imported back into their records.
// Unlike the window, which reads one record per call, the table reads each file whole and
// looks names up in maps built once.
class StadiumTable {
public:
    // The folder as the game writes paths (see LinuxPathOf), in Windows-1252.
    explicit StadiumTable(const std::string& folder);

    void Export(std::ostream& out);
    // Checks every row before anything is written: one bad row and nothing is. Prints each
    // change to `out` and each problem to `problems`; returns the program's exit status.
    int Import(std::string_view csv, bool dryRun, std::ostream& out, std::ostream& problems);

private:
    DataFolder Folder;
};

}  // namespace stadedit
