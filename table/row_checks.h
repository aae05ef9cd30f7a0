#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/code_pages.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/problems.h"
#include "table/fingerprint.h"

namespace stadedit {

// The rules every table's rows are checked by, whatever records they edit: the number of
// fields, the record a row names and on no earlier line, whole numbers, the one character set
// of the table's names, and the words for a row that is stale or whose Check is unreadable.
// What the columns mean is said in checkRow.
class RowChecks {
public:
    // The file the rows edit and what its records are, as messages name them: "stadium.dat",
    // "stadium".
    struct Records {
        std::string_view file;
        std::string_view noun;
        std::size_t count;
    };

    // `width`: fields in the header. `marked`: a byte-order mark said that the table is
    // Unicode, so its names are UTF-8.
    RowChecks(Records records, std::size_t width, std::optional<std::size_t> checkColumn,
              bool marked, Problems& problems, std::ostream& notes);
    RowChecks(const RowChecks&) = delete;
    RowChecks& operator=(const RowChecks&) = delete;
    virtual ~RowChecks() = default;

    void check(const TableRow& row);
    std::size_t alreadyDone() const { return alreadyDone_; }
    // Once every row is checked: the problems that only the whole table decides.
    void finish();

protected:
    // The row's fields are there in the header's number when this is called.
    virtual void checkRow() = 0;
    // What the names of `row` are beside ASCII: UTF-8, or neither, so that they are read in an
    // 8-bit character set.
    struct NameBytes {
        bool utf8 = false;
        std::vector<std::string_view> eightBit;  // those that are neither
    };
    virtual NameBytes nameBytesOf(const TableRow& row) const = 0;
    // The character sets in which the names of `row` (the current row) read as its record's
    // own; all of them when none of its names tells.
    virtual CodePageSet codePagesOf(const TableRow& row) = 0;
    virtual void finishTable() {}

    void fail(std::string message, std::string_view value, Problems::Kind kind);
    void failOn(std::size_t line, std::string message, std::string_view value, Problems::Kind kind);
    bool failed() const { return !rowProblems_.empty(); }
    std::size_t problemCount() const { return rowProblems_.size(); }
    // The row's problems so far dropped: they no longer matter.
    void clearProblems() { rowProblems_.clear(); }
    std::string_view field(const std::optional<std::size_t>& column) const;
    const TableRow& row() const { return *row_; }
    std::optional<std::int32_t> number(const std::optional<std::size_t>& at,
                                       std::string_view column);
    // The whole number `text` holds, in any of the forms number() takes; nothing otherwise.
    static std::optional<std::int32_t> WholeNumberIn(std::string_view text);
    // The record `number` of the file, unless it is not in the file or on an earlier line.
    std::optional<std::size_t> recordOfRow(std::int32_t number,
                                           const std::optional<std::size_t>& column);
    // The row refused for what it shows having changed since the export, `message` saying
    // what; any other problem of the row no longer matters.
    void failChangedSinceExport(std::string message);
    // The same for a row whose record is as exported, where a record it shows the name of was
    // renamed since.
    void failShowsRenamed(std::string message);
    // The row's Check, of record `index`, in none of the forms the export wrote, or rounded by
    // a spreadsheet where the row would write: false when refused.
    bool checkReadable(CheckMatch match, bool edited, std::size_t index);
    // A row whose record changed since the export, by a write of ours, to what the row asks.
    void countAlreadyDone() { ++alreadyDone_; }
    const std::optional<std::size_t>& checkColumn() const { return checkColumn_; }
    std::size_t recordCount() const { return records_.count; }
    std::string_view checkText() const { return field(checkColumn_); }
    // A name column's text as UTF-8 (see the character-set rule in its source); nothing when
    // refused.
    // A Windows-1252 name is converted into `converted`, which the text then views.
    std::optional<std::string_view> nameText(std::string_view raw, std::string_view column,
                                             std::string& converted);

private:
    struct RowProblem {
        std::size_t line;
        std::string message;
        std::string value;
        Problems::Kind kind;
    };

    // The encoding of the table's names, the line that decided it (0: the mark) and its name.
    struct Encoding {
        bool utf8;
        std::size_t line;
        std::string name;
        bool toldFirst = false;
    };

    void checkOne(const TableRow& row);
    // The held rows from the first on that can be read now, checked.
    void checkHeldThatRead();
    bool readsAlike(const TableRow& row) const;
    // The set names are read in: the first of the candidates.
    CodePage readingPage() const;
    void tellRowProblems();

    const Records records_;
    const std::size_t width_;
    Problems& problems_;
    std::ostream& notes_;
    std::optional<Encoding> encoding_;
    // The 8-bit character sets that a table whose names are not UTF-8 may be in, as far as its
    // rows have told, and the rows that wait until they tell enough to read them.
    CodePageSet candidates_ = CodePageSet().set();
    bool twoEncodings_ = false;  // UTF-8 names beside 8-bit ones: reading them tells
    std::deque<TableRow> held_;
    // 0: on no line yet. Four bytes a record: a table has at most twice as many lines as the
    // file has records (see ReadTable), and the file would be 160 GB before a line's number
    // took more.
    std::vector<std::uint32_t> lineOfRecord_;
    const std::optional<std::size_t> checkColumn_;
    std::size_t alreadyDone_ = 0;
    const TableRow* row_ = nullptr;
    std::vector<RowProblem> rowProblems_;
};

}  // namespace stadedit
