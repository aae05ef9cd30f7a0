#pragma once

#include <ostream>

#include "table/linked_names.h"
#include "table/record_pieces.h"
#include "table/table_description.h"

namespace stadedit {

// A row for each record of `pieces` that `hasRow` takes, as a workbook, each cell
// the text the CSV export writes, typed so that a spreadsheet converts none of it: names as
// text, numbers as numbers, flags and the names a link is typed by picked from lists, the
// Check hidden.
void ExportWorkbook(std::ostream& out, const TableDescription& table, const LinkedNames& names,
                    const RecordPieces& pieces, const HasRow& hasRow);

}  // namespace stadedit
