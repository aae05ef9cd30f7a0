#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "spreadsheet/table_row.h"

namespace stadedit {

// A workbook (.xlsx or .ods) known by its content whatever its name. Larger than any workbook
// of a table, so that it may be held whole: a zip archive's directory is at its end.
constexpr std::size_t kLargestWorkbook = 256 << 20;

// All of `in`, read up to kLargestWorkbook, when its first byte is one a workbook starts with;
// nothing, and `in` as it was, otherwise. A table's text never starts so unless its first
// column's name does: the bytes are then that table's, to be read as CSV.
std::optional<std::string> WholeWhenWorkbookLike(std::istream& in);
// Whether `bytes` are a workbook's (or an old binary Excel one's, which ReadWorkbook refuses).
bool IsWorkbook(std::string_view bytes);

// The rows of the workbook's first sheet that hold anything, in order, to `onRow`: each
// cell's text (a number as the CSV export writes it, a formula's result as saved), which
// cells were values rather than text, and the row's number in the sheet. Raises Exception
// for a damaged or hostile workbook, within bounds of size.
void ReadWorkbook(std::string_view bytes, const std::function<void(const TableRow&)>& onRow);

}  // namespace stadedit
