#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "spreadsheet/csv.h"
#include "spreadsheet/table_row.h"

namespace stadedit {

// The rows of a workbook's sheet, built a cell at a time as its XML is read, and given on
// as a CSV table's rows are: each row that holds anything, its cells as text in column order,
// with the line its row number. The bounds of a CSV row hold here too: a cell beyond column
// `kMostFields` that holds anything, or longer than `kLongestField`, is refused (Exception).
class SheetRows {
public:
    explicit SheetRows(std::function<void(const TableRow&)> onRow);

    // Rows start in order, on later lines than the row before (Exception otherwise).
    void startRow(std::size_t line);
    // The cell at `column` (from 0) of the row started: its text and whether it was a value
    // (number, date, truth value, error) rather than text.
    void cell(std::size_t column, std::string_view text, bool value);
    // The row ended; a row that a workbook saved once for `repeated` rows alike stands for
    // each of them, on lines of their own.
    void endRow(std::size_t repeated = 1);

    // A cell's text is kept up to one byte past the longest a table's cell may be: enough for
    // cell() to refuse it, and one huge cell costs no memory.
    static constexpr std::size_t kKeptCellBytes = CsvReader::kLongestField + 1;
    // `piece` added to the text of a cell being read, within kKeptCellBytes.
    static void AppendKept(std::string& text, std::string_view piece) {
        text.append(piece.substr(0, kKeptCellBytes - std::min(text.size(), kKeptCellBytes)));
    }

    // A number as a spreadsheet saves it ("12000", "1.2E4", "13932.000000000002") in the
    // form the CSV export writes: a whole number in decimal digits, others as they are.
    static std::string NumberText(std::string_view saved);

private:
    std::function<void(const TableRow&)> onRow_;
    TableRow row_;
    std::size_t lastLine_ = 0;
};

}  // namespace stadedit
