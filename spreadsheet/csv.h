#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/table_row.h"

struct csv_parser;

namespace stadedit {

// Reads RFC 4180 rows from a text given piece by piece, so that a table of any length is read
// without being held whole. Fields are taken exactly as written, spaces included: a name may
// begin or end with one. CR, LF and CRLF each end a line, and rows know the line they start
// on. Every input is bounded: a field longer than `kLongestField` bytes or a row of more than
// `kMostFields` fields is refused as soon as it is seen, so an endless line costs no memory.
// Malformed quoting and those limits raise Exception naming the line.
class CsvReader {
public:
    // Longer than any value a table can hold (a name of 51 characters of up to three bytes
    // each, quoted), short enough that a field cut out of a runaway line is refused at once.
    static constexpr std::size_t kLongestField = 512;
    static constexpr std::size_t kMostFields = 256;

    // Each row goes to `onRow` as soon as it is whole; the row is reused for the next.
    CsvReader(char separator, std::function<void(const TableRow&)> onRow);
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    ~CsvReader();

    void read(std::string_view text);
    // The end of the text: its last row, or a quoted field that never closed.
    void finish();
    // The line the text has reached.
    std::size_t line() const { return line_; }

    // Called from libcsv's callbacks.
    void endField(const char* text, std::size_t size);
    void endRow();

private:
    void readPiece(std::string_view piece);
    void splitLine(std::string_view line);
    void deliverRow();
    [[noreturn]] void fail(std::size_t line) const;

    std::unique_ptr<csv_parser> parser_;
    std::function<void(const TableRow&)> onRow_;
    char separator_;
    TableRow row_{};
    std::size_t fieldCount_ = 0;
    std::size_t line_ = 1;
    bool inRow_ = false;
    bool afterCarriageReturn_ = false;
    std::size_t rowsEnded_ = 0;
    bool tooManyFields_ = false;
    bool tooLong_ = false;
};

// One text field as RFC 4180 writes it, quoted, written at `out`, which has room for
// `kMostCsvFieldBytes(text.size())`; returns its end.
constexpr std::size_t kMostCsvFieldBytes(std::size_t textBytes) {
    return 2 * textBytes + 2;  // every quote doubled, and the outer two
}
char* WriteCsvField(std::string_view text, char* out);

}  // namespace stadedit
