#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "table/linked_names.h"
#include "table/row_texts.h"
#include "table/table_description.h"
#include "table/table_workbook.h"

namespace stadedit {

// What an export writes: CSV, for scripts and any spreadsheet, or a workbook, whose typed
// cells a spreadsheet opens and saves without converting any.
enum class TableFormat { kCsv, kWorkbook };

inline void ExportTable(std::ostream& out, TableFormat format, const TableDescription& table,
                        std::span<const unsigned char> records, const LinkedNames& names,
                        std::span<const std::uint32_t> rows) {
    if (format == TableFormat::kWorkbook) {
        ExportWorkbook(out, table, records, names, rows);
    } else {
        ExportRows(out, table, records, names, rows);
    }
}

}  // namespace stadedit
