#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "table/linked_names.h"
#include "table/record_pieces.h"
#include "table/table_description.h"

namespace stadedit {

// A table has two links at most (a stadium's city and nearby stadium).
constexpr std::size_t kMostLinks = 2;
using ShownNames = std::array<std::string_view, kMostLinks>;

// A record's Int32LE field, and a name field up to its end, as the record's bytes hold them.
std::int32_t NumberAt(const unsigned char* record, FieldBytes field);
std::string_view NameAt(const unsigned char* record, FieldBytes field);

// The names that a row of `record` shows for its links, in the order of the table's links,
// in Windows-1252.
ShownNames ShownNamesOf(const TableDescription& table, const unsigned char* record,
                        const LinkedNames& names);

// The text that the export writes in `column` of the row of record `index`, before a CSV
// field's quotes, in UTF-8; `shown` are the row's ShownNamesOf. Written at `out`, which has
// room for the longest, as a string, or compared with `text` without a copy.
char* WriteShownText(const TableDescription& table, const ColumnDescription& column,
                     std::size_t index, const unsigned char* record, const ShownNames& shown,
                     char* out);
std::string ShownText(const TableDescription& table, const ColumnDescription& column,
                      std::size_t index, const unsigned char* record, const ShownNames& shown);
bool ShowsAs(const TableDescription& table, const ColumnDescription& column, std::size_t index,
             const unsigned char* record, const ShownNames& shown, std::string_view text);
// The Check of the row, as the export writes it.
std::string RowCheckText(const TableDescription& table, const unsigned char* record,
                         const ShownNames& shown);

// The header line, and each row as the export writes it, with its line end.
std::string HeaderOf(const TableDescription& table);
std::size_t LongestRowOf(const TableDescription& table);
char* WriteRow(const TableDescription& table, std::size_t index, const unsigned char* record,
               const LinkedNames& names, char* out);
// The header, then a row for each record of `pieces` that `hasRow` takes.
void ExportRows(std::ostream& out, const TableDescription& table, const LinkedNames& names,
                const RecordPieces& pieces, const HasRow& hasRow);

// The bytes of the records of a whole file, whichever container holds them.
template <typename Records>
std::span<const unsigned char> RecordBytes(const Records& records) {
    return {reinterpret_cast<const unsigned char*>(records.data()),
            records.size() * sizeof(typename Records::value_type)};
}

}  // namespace stadedit
