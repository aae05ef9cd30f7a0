#include "table/row_checks.h"

#include <algorithm>
#include <utility>

#include "datafiles/windows1252.h"
#include "spreadsheet/code_pages.h"
#include "spreadsheet/utf8.h"

namespace stadedit {

namespace {

// How many fields a row has up to its last that is not empty: a spreadsheet may end rows
// with empty fields the header does not have.
std::size_t WidthOf(const std::vector<std::string>& fields) {
    for (std::size_t i = fields.size(); i > 0; --i) {
        if (!fields[i - 1].empty()) {
            return i;
        }
    }
    return 0;
}

// Decimal digits with an optional sign and nothing else: spreadsheets write "$40000" for a
// currency and "40,000" or "40000.0" for a formatted number, and none of those may be read as
// another value.
struct WholeNumber {
    std::optional<std::int32_t> value;
    bool outOfRange = false;
};

// A minus sign as Unicode writes it (U+2212), which Gnumeric saves for negative numbers "as
// shown", is a minus as much as the hyphen is.
constexpr std::string_view kMinusSign = "\xE2\x88\x92";

WholeNumber ReadWholeNumber(std::string_view text) {
    const bool minusSign = text.starts_with(kMinusSign);
    const bool negative = minusSign || text.starts_with('-');
    const std::string_view digits =
        text.substr(minusSign ? kMinusSign.size() : negative || text.starts_with('+') ? 1 : 0);
    if (digits.empty()) {
        return {};
    }
    // Read in one pass, as an import reads three numbers a row: kept from growing past the
    // first value out of range, so that a long run of digits cannot overflow.
    constexpr std::int64_t kBeyondRange = std::int64_t{1} << 31 | 1;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return {};
        }
        value = std::min(value * 10 + (c - '0'), kBeyondRange);
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return {std::nullopt, true};
    }
    return {static_cast<std::int32_t>(value), false};
}

std::string EncodingName(bool utf8) {
    return utf8 ? "UTF-8" : "Windows-1252";
}

Problems::Kind TwoCharacterSets(std::string_view column) {
    return {std::string(column), "two character sets",
            "the table's names are in two character sets, as when a spreadsheet opens the table "
            "in the wrong one and saves what was typed in another; export again, open the new "
            "table choosing \"Unicode (UTF-8)\", and make the edits there"};
}

}  // namespace

std::optional<std::int32_t> RowChecks::WholeNumberIn(std::string_view text) {
    return ReadWholeNumber(text).value;
}

RowChecks::RowChecks(Records records, std::size_t width, std::optional<std::size_t> checkColumn,
                     bool marked, Problems& problems, std::ostream& notes)
    : records_(records),
      width_(width),
      problems_(problems),
      notes_(notes),
      lineOfRecord_(records.count, 0),
      checkColumn_(checkColumn) {
    if (marked) {
        encoding_ = Encoding{true, 0, {}};
    }
}

// A row whose names are in an 8-bit character set waits, and those after it with it, until
// the rows have told enough of the set to read it: each name left as exported reads as its
// record's own in the set the table is in, so the sets each row allows narrow the candidates.
// A row is read once every candidate reads its names alike: most letters are where the sets
// that remain put them, so few rows wait long.
void RowChecks::check(const TableRow& row) {
    const bool utf8Table = encoding_ && encoding_->utf8;
    if (held_.empty() && (utf8Table || nameBytesOf(row).eightBit.empty())) {
        checkOne(row);
        return;
    }
    held_.push_back(row);
    const NameBytes names = nameBytesOf(held_.back());
    if (names.utf8) {
        twoEncodings_ = true;
    } else if (!names.eightBit.empty()) {
        row_ = &held_.back();
        candidates_ &= codePagesOf(held_.back());
    }
    checkHeldThatRead();
}

void RowChecks::checkHeldThatRead() {
    while (!held_.empty() &&
           (twoEncodings_ || candidates_.count() == 1 || readsAlike(held_.front()))) {
        const TableRow waited = std::move(held_.front());
        held_.pop_front();
        checkOne(waited);
    }
}

bool RowChecks::readsAlike(const TableRow& row) const {
    if (candidates_.none() || candidates_.all()) {
        return false;
    }
    for (const std::string_view name : nameBytesOf(row).eightBit) {
        const auto read = Utf8FromCodePage(readingPage(), name);
        for (std::size_t page = 0; page < kCodePages.size(); ++page) {
            if (candidates_[page] && Utf8FromCodePage(kCodePages[page], name) != read) {
                return false;
            }
        }
    }
    return true;
}

CodePage RowChecks::readingPage() const {
    for (std::size_t page = 0; page < kCodePages.size(); ++page) {
        if (candidates_[page]) {
            return kCodePages[page];
        }
    }
    return CodePage::kWindows1252;
}

void RowChecks::checkOne(const TableRow& row) {
    row_ = &row;
    rowProblems_.clear();
    if (row.fields.size() < width_ || WidthOf(row.fields) > width_) {
        fail("has " + std::to_string(row.fields.size()) + " fields, the header " +
                 std::to_string(width_),
             row.fields.empty() ? std::string_view() : std::string_view(row.fields.front()),
             {"Record", "another number of fields",
              "rows with another number of fields than the header: a field cut short, or "
              "a separator in a field without quotes"});
    } else {
        checkRow();
    }
    tellRowProblems();
}

void RowChecks::finish() {
    rowProblems_.clear();
    if (!held_.empty()) {
        std::string pages;
        for (std::size_t page = 0; page < kCodePages.size(); ++page) {
            if (candidates_[page] || candidates_.all()) {
                pages += (pages.empty() ? "" : ", ") + std::string(NameOf(kCodePages[page]));
            }
        }
        failOn(held_.front().line,
               candidates_.all()
                   ? "the table is not UTF-8, and no name in it reads as its record's own in any "
                     "of the character sets it may be in (" + pages + ")"
               : candidates_.none()
                   ? std::string("the table is not UTF-8, and its names read as their records' "
                                 "own in no one character set")
                   : "the table is not UTF-8, and its names read as their records' own in each of " +
                         pages + ", which read this line differently",
               "",
               {"Name", "an unknown character set",
                "save the table again as UTF-8 (in Calc, the character set \"Unicode (UTF-8)\"; in "
                "Excel, \"CSV UTF-8\"), then import it"});
    }
    finishTable();
    tellRowProblems();
}

void RowChecks::tellRowProblems() {
    for (const auto& problem : rowProblems_) {
        problems_.add(problem.line, problem.message, problem.value, problem.kind);
    }
}

void RowChecks::fail(std::string message, std::string_view value, Problems::Kind kind) {
    failOn(row_->line, std::move(message), value, std::move(kind));
}

void RowChecks::failOn(std::size_t line, std::string message, std::string_view value,
                       Problems::Kind kind) {
    rowProblems_.push_back({line, std::move(message), std::string(value), std::move(kind)});
}

std::string_view RowChecks::field(const std::optional<std::size_t>& column) const {
    return column && *column < row_->fields.size() ? std::string_view(row_->fields[*column])
                                                   : std::string_view();
}

std::optional<std::int32_t> RowChecks::number(const std::optional<std::size_t>& at,
                                              std::string_view column) {
    const std::string_view text = field(at);
    const WholeNumber read = ReadWholeNumber(text);
    if (read.outOfRange) {
        fail("'" + std::string(text) + "': " + std::string(column) +
                 " must be between -2147483648 and 2147483647",
             text, {std::string(column), "out of range", ""});
    } else if (!read.value) {
        fail("'" + std::string(text) + "': " + std::string(column) +
                 " must be a whole number, without separators or decimals",
             text, {std::string(column), "not a whole number", ""});
    }
    return read.value;
}

std::optional<std::size_t> RowChecks::recordOfRow(std::int32_t number,
                                                  const std::optional<std::size_t>& column) {
    const std::string file(records_.file);
    if (number < 0 || static_cast<std::size_t>(number) >= records_.count) {
        fail("record " + std::to_string(number) + " is not in " + file + ", which holds " +
                 std::to_string(records_.count) + " records",
             field(column), {"Record", "not in " + file, ""});
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(number);
    std::uint32_t& firstLine = lineOfRecord_[index];
    if (firstLine != 0) {
        fail("record " + std::to_string(number) + " is on line " + std::to_string(firstLine) +
                 " already",
             field(column), {"Record", "on an earlier line already", ""});
        return std::nullopt;
    }
    firstLine = static_cast<std::uint32_t>(row_->line);
    return index;
}

void RowChecks::failChangedSinceExport(std::string message) {
    rowProblems_.clear();
    fail(std::move(message), checkText(),
         {"Check", "changed since the export",
          "these " + std::string(records_.noun) + "s" +
              " have changed since the table was exported (the game or the editor saved "
              "them); export again and make their edits in the new table"});
}

void RowChecks::failShowsRenamed(std::string message) {
    rowProblems_.clear();
    fail(std::move(message), checkText(),
         {"Check", "shows a renamed record",
          "these rows show the name of a city or stadium that has been renamed since the table "
          "was exported (the game or the editor saved it); export again and make their edits "
          "in the new table"});
}

bool RowChecks::checkReadable(CheckMatch match, bool edited, std::size_t index) {
    const std::string_view check = checkText();
    if (match == CheckMatch::kRounded && edited) {
        fail("record " + std::to_string(index) + ": Check '" + std::string(check) + "' was rounded",
             check,
             {"Check", "rounded",
              "the Check column was turned into numbers, which lost some of its digits; "
              "export again and open the new file"});
        return false;
    }
    if (match == CheckMatch::kUnreadable) {
        fail("'" + std::string(check) + "' is not a Check the export wrote", check,
             {"Check", "unreadable",
              "keep the Check column as the export wrote it: it tells whether a " +
                  std::string(records_.noun) + " changed since"});
        return false;
    }
    return true;
}

// A table is in one encoding: its byte-order mark says which, or else its first name that is
// not ASCII, where UTF-8 and Windows-1252 differ. A table with names in both is what a
// spreadsheet makes when it opens the table in one and saves it in the other: the names
// nobody touched keep the bytes of the first, the typed ones get the second's. Reading either
// in the other's encoding would rename records to garbled text, so such a table is refused,
// with the lines of both.
std::optional<std::string_view> RowChecks::nameText(std::string_view raw, std::string_view column,
                                                    std::string& converted) {
    if (IsAscii(raw)) {
        return raw;
    }
    const bool utf8 = IsUtf8(raw);
    const CodePage page = readingPage();
    if (!utf8) {
        const auto read = Utf8FromCodePage(page, raw);
        if (!read) {
            fail(std::string(column) + " holds a byte that is no character of " +
                     std::string(NameOf(page)),
                 raw, {std::string(column), "no character", ""});
            return std::nullopt;
        }
        converted = *read;
    }
    const std::string_view shown = utf8 ? raw : std::string_view(converted);
    if (!encoding_) {
        encoding_ = Encoding{utf8, row_->line, std::string(shown)};
        if (!utf8) {
            // What spreadsheets that save "CSV" without saying so write on Western
            // systems: Windows-1252, the game's own code page.
            notes_ << "stadium-table: the table is not UTF-8; it is read as "
                   << NameOf(page) << "\n";
        }
    }
    if (utf8 == encoding_->utf8) {
        return shown;
    }
    if (!encoding_->toldFirst && encoding_->line != 0) {
        encoding_->toldFirst = true;
        failOn(encoding_->line,
               std::string(column) + " '" + encoding_->name + "' is in " +
                   EncodingName(encoding_->utf8),
               encoding_->name, TwoCharacterSets(column));
    }
    fail(std::string(column) + " '" + std::string(shown) + "' is in " + EncodingName(utf8) +
             (encoding_->line == 0 ? ", though the table starts with UTF-8's byte-order mark" : ""),
         shown, TwoCharacterSets(column));
    return std::nullopt;
}

}  // namespace stadedit
