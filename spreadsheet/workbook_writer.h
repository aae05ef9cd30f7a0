#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stadedit {

// A column of a table's workbook, as a spreadsheet should take it.
struct WorkbookColumn {
    enum class Cells {
        kText,    // text in the Text number format, so that nothing typed there is converted
        kNumber,  // whole numbers, shown without separators
    };
    std::string_view header;
    Cells cells = Cells::kText;
    // A key of the row, shaded as a cell not to edit; the sheet is not protected, which
    // would stop sorting and filtering too.
    bool key = false;
    bool hidden = false;
    // Values to pick from in each cell (UTF-8), from a hidden sheet of lists; none, any.
    std::vector<std::string> choices;
};

// A workbook's rows: `rows(take)` gives each row in turn to `take`, as the UTF-8 text of each
// of the columns (a number column's as decimal digits). It runs twice, first to measure the
// columns.
using WorkbookRows =
    std::function<void(const std::function<void(const std::vector<std::string>& texts)>& take)>;

// Writes a table as an Office Open XML workbook to `out`: the header row frozen and filtered,
// the columns as wide as their texts. Raises Exception when the workbook cannot be made.
void WriteWorkbook(std::ostream& out, std::string_view sheet,
                   std::span<const WorkbookColumn> columns, const WorkbookRows& rows);

}  // namespace stadedit
