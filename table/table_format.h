#pragma once

#include <ostream>

#include "table/linked_names.h"
#include "table/record_pieces.h"
#include "table/row_texts.h"
#include "table/table_description.h"
#include "table/table_workbook.h"

namespace stadedit {

// What an export writes: CSV, for scripts and any spreadsheet, or a workbook, whose typed
// cells a spreadsheet opens and saves without converting any.
enum class TableFormat { kCsv, kWorkbook };

inline void ExportTable(std::ostream& out, TableFormat format, const TableDescription& table,
                        const LinkedNames& names, const RecordPieces& pieces,
                        const HasRow& hasRow) {
    if (format == TableFormat::kWorkbook) {
        ExportWorkbook(out, table, names, pieces, hasRow);
    } else {
        ExportRows(out, table, names, pieces, hasRow);
    }
}

}  // namespace stadedit
