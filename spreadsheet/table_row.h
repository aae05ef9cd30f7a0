#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace stadedit {

// A row of a table as a spreadsheet saved it, CSV or workbook alike, and the line it starts
// on (a workbook's row number), for messages that point the user at it.
struct TableRow {
    std::size_t line = 0;
    std::vector<std::string> fields;
    // Which fields were a workbook's number, date, truth value or error rather than text, by
    // their index; empty for CSV, which has no types. A name in such a cell is one the
    // spreadsheet converted, whatever its text.
    std::vector<bool> valueCells;

    bool isValueCell(std::size_t field) const {
        return field < valueCells.size() && valueCells[field];
    }
};

}  // namespace stadedit
