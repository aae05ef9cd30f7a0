#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_description.h"

namespace stadedit {

// Where a header holds the columns of a table's export.
struct HeaderColumns {
    std::size_t count = 0;  // fields in the header
    // Each of the table's columns, in the description's order: its field in the header.
    std::vector<std::optional<std::size_t>> at;
    // Columns no export writes (a "Notes" column): read past, and said once.
    std::vector<std::string> ignored;
    // Why the header cannot be used: the other table's header, a column of ours twice, one
    // that is almost ours, one that is required missing, or none that the import writes.
    std::vector<std::string> problems;
};

// Never ignores a column silently: "capacity", " Capacity" or "Capacty" is refused with what
// it resembles rather than read past, and a column of `other` (the clubs table's StadiumId
// given to the stadiums' import) with the command that imports it, since the edits in them
// would be lost without a word.
HeaderColumns FindHeaderColumns(const std::vector<std::string>& header,
                                const TableDescription& table, const TableDescription& other);

// The separator of a table whose header line is `line`: of comma, semicolon and tab (what
// spreadsheets write in different locales), the one that splits it into the most of the
// table's columns.
char SeparatorOf(std::string_view line, const TableDescription& table);

}  // namespace stadedit
