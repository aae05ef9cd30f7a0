#include "spreadsheet/sheet_rows.h"

#include <charconv>
#include <cmath>

#include "datafiles/exception.h"
#include "spreadsheet/csv.h"

namespace stadedit {

namespace {

// Up to here a double holds every whole number exactly.
constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

}  // namespace

SheetRows::SheetRows(std::function<void(const TableRow&)> onRow) : onRow_(std::move(onRow)) {}

void SheetRows::startRow(std::size_t line) {
    // Every spreadsheet saves its rows in order, numbered from 1: rows out of order, or
    // twice, are a damaged workbook's, whose lines no message could point at.
    if (line <= lastLine_) {
        throw Exception("the workbook is damaged: its row " + std::to_string(line) +
                        " comes after row " + std::to_string(lastLine_));
    }
    row_.line = line;
    row_.fields.clear();
    row_.valueCells.clear();
}

void SheetRows::cell(std::size_t column, std::string_view text, bool value) {
    if (text.empty()) {
        return;
    }
    if (column >= CsvReader::kMostFields) {
        throw Exception("row " + std::to_string(row_.line) + " has a cell beyond column " +
                        std::to_string(CsvReader::kMostFields) + ", more than any table has");
    }
    if (text.size() > CsvReader::kLongestField) {
        throw Exception("row " + std::to_string(row_.line) + ": a cell longer than " +
                        std::to_string(CsvReader::kLongestField) +
                        " bytes, more than any value of a table");
    }
    if (column >= row_.fields.size()) {
        row_.fields.resize(column + 1);
        row_.valueCells.resize(column + 1);
    }
    row_.fields[column] = text;
    row_.valueCells[column] = value;
}

void SheetRows::endRow(std::size_t repeated) {
    lastLine_ = row_.line + repeated - 1;
    for (std::size_t i = 0; i < repeated && !row_.fields.empty(); ++i, ++row_.line) {
        onRow_(row_);
    }
}

std::string SheetRows::NumberText(std::string_view saved) {
    double number = 0;
    const auto [end, error] = std::from_chars(saved.data(), saved.data() + saved.size(), number);
    if (error != std::errc() || end != saved.data() + saved.size() ||
        std::fabs(number) > kLargestExactWhole || number != std::trunc(number)) {
        return std::string(saved);
    }
    char digits[24];
    return std::string(digits,
                       std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number)).ptr);
}

}  // namespace stadedit
