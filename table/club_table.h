#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "datafiles/data_folder.h"
#include "table/name_search.h"
#include "table/records_by_id.h"
#include "table/table_format.h"
#include "table/table_import.h"

namespace stadedit {

// Which clubs play where, as a table: one row per club of club.dat, with the stadium it plays
// at, for a spreadsheet; and a club moved to another stadium imported back into its record.
class ClubTable {
public:
    // The folder as the game writes paths (see LinuxPathOf), in Windows-1252.
    explicit ClubTable(const std::string& folder);

    // Each row ends with the club record's Check, as the stadium table's rows do.
    void Export(std::ostream& out, TableFormat format = TableFormat::kCsv);
    // Only the rows of the clubs whose name or short name, or whose stadium's name, holds the
    // text.
    void Export(std::ostream& out, const NameSearch& only,
                TableFormat format = TableFormat::kCsv);
    // As StadiumTable::Import: every row checked before anything is written, and only the
    // StadiumId of each club moved written.
    int Import(std::istream& table, const ImportOptions& options, std::ostream& out,
               std::ostream& problems);
    bool wroteChanges() const { return wrote_; }
    // What a program stopped while writing the folder left, put right and told on
    // `problems`, as every command of the tool does first.
    void PutRightStopped(std::ostream& problems) { TableImport::PutRightStopped(Folder, problems); }

private:
    using HasClubRow =
        std::function<bool(const TClubRec& club, const RecordsById<TStadiumRec>& stadiums)>;
    void Export(std::ostream& out, TableFormat format, const HasClubRow& hasRow);

    DataFolder Folder{"stadium-table"};
    bool wrote_ = false;
};

}  // namespace stadedit
