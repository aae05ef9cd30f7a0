#pragma once

#include <cstddef>

#include "table/linked_names.h"
#include "table/table_description.h"

namespace stadedit {

// The lines that list a change of a record, one for each field that changed, old and new as
// the window shows them: before an import writes them, and in the history of what was
// written. Linked records are named as `names` holds them.

// How many of the fields that the table's columns write differ between the two records.
std::size_t ChangedFields(const TableDescription& table, const unsigned char* before,
                          const unsigned char* after);
// Room for the lines of one record.
std::size_t LongestChangeOf(const TableDescription& table);
// "record 4, Id 14: Capacity 30000 -> 31000", a line for each field that changed; a record
// without an Id column is named by its first name ("record 2, Harbour Rovers: ...").
char* WriteChange(const TableDescription& table, std::size_t index, const unsigned char* before,
                  const unsigned char* after, const LinkedNames& names, char* out);

}  // namespace stadedit
