#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "datafiles/data_folder.h"
#include "table/name_search.h"
#include "table/table_format.h"
#include "table/table_import.h"

namespace stadedit {

// Every stadium of a data folder as one table: exported to CSV for a spreadsheet, and the
// spreadsheet's edits of names, capacities and seating imported back into their records.
// Unlike the window, which reads one record per call, the table reads each file whole and
// looks names up in maps built once.
class StadiumTable {
public:
    // The folder as the game writes paths (see LinuxPathOf), in Windows-1252.
    explicit StadiumTable(const std::string& folder);

    // Each row ends with the record's Check, so that an import can tell the rows whose
    // records changed since.
    void Export(std::ostream& out, TableFormat format = TableFormat::kCsv);
    // Only the rows of the stadiums that `find` lists.
    void Export(std::ostream& out, const NameSearch& only,
                TableFormat format = TableFormat::kCsv);
    // One line for each stadium whose name, or whose club's name or short name, holds the
    // text: its record, Id, name, city, capacity and clubs. Returns how many there were.
    std::size_t Find(const NameSearch& text, std::ostream& out);
    // Checks every row before anything is written: one bad row and nothing is. Prints each
    // change to `out` and each problem and note to `problems`; returns the program's exit
    // status. An interrupt (Ctrl+C) during the writes puts them back, says so and ends the
    // program as the interrupt would have.
    int Import(std::istream& table, const ImportOptions& options, std::ostream& out,
               std::ostream& problems);
    // Whether the import wrote its changes, all of them: what its report on `out` said, for
    // when that report could not be written.
    bool wroteChanges() const { return wrote_; }
    // What a program stopped while writing the folder left, put right and told on
    // `problems`, as every command of the tool does first.
    void PutRightStopped(std::ostream& problems) { TableImport::PutRightStopped(Folder, problems); }

private:
    ClubPieces clubPieces();

    DataFolder Folder{"stadium-table"};
    bool wrote_ = false;
};

}  // namespace stadedit
