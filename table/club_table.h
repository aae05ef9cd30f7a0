#pragma once

#include <ostream>
#include <string>

#include "datafiles/data_folder.h"
#include "table/name_search.h"

namespace stadedit {

// Which clubs play where, as a table: one row per club of club.dat, with the stadium it plays
// at, for a spreadsheet.
class ClubTable {
public:
    // The folder as the game writes paths (see LinuxPathOf), in Windows-1252.
    explicit ClubTable(const std::string& folder);

    // Each row ends with the club record's Check, as the stadium table's rows do.
    void Export(std::ostream& out);
    // Only the rows of the clubs whose name or short name, or whose stadium's name, holds the
    // text.
    void Export(std::ostream& out, const NameSearch& only);

private:
    DataFolder Folder;
};

}  // namespace stadedit
