#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "table/linked_names.h"
#include "table/table_description.h"

namespace stadedit {

// The rows of the records at `rows` (record indexes in file order) as a workbook, each cell
// the text the CSV export writes, typed so that a spreadsheet converts none of it: names as
// text, numbers as numbers, flags and the names a link is typed by picked from lists, the
// Check hidden.
void ExportWorkbook(std::ostream& out, const TableDescription& table,
                    std::span<const unsigned char> records, const LinkedNames& names,
                    std::span<const std::uint32_t> rows);

}  // namespace stadedit
