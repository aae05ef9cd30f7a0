#include "table/row_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "editor/stadium_name.h"
#include "table/fingerprint.h"
#include "table/spreadsheet_conversion.h"
#include "table/utf8.h"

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

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Decimal digits with an optional sign and nothing else: spreadsheets write "$40000" for a
// currency and "40,000" or "40000.0" for a formatted number, and none of those may be read as
// another value.
struct WholeNumber {
    std::optional<std::int32_t> value;
    bool outOfRange = false;
};

WholeNumber ReadWholeNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative || text.starts_with('+') ? 1 : 0);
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

const Problems::Kind kCellFormat{
    "Name", "converted",
    "a spreadsheet or script changed these names by itself when it read the table; open it "
    "again with the Name column as Text (in Calc, tick \"Format quoted field as text\"; in "
    "pandas, read_csv with dtype=str and keep_default_na=False), or leave the Name column out"};
const Problems::Kind kCharacterSet{
    "Name", "character set",
    "a spreadsheet garbled these names: it opened or saved the table in another character "
    "set than the export's; open it again choosing \"Unicode (UTF-8)\", and save it so"};
const Problems::Kind kTwoCharacterSets{
    "Name", "two character sets",
    "the table's names are in two character sets, as when a spreadsheet opens the table in "
    "the wrong one and saves what was typed in another; export again, open the new table "
    "choosing \"Unicode (UTF-8)\", and make the edits there"};

}  // namespace

RowChecks::RowChecks(TableColumns columns, bool marked, std::span<TStadiumRec> stadiums,
                     std::span<const TCityRec> cities, Problems& problems, std::ostream& notes)
    : columns_(std::move(columns)),
      stadiums_(stadiums),
      links_(columns_, cities, stadiums),
      problems_(problems),
      notes_(notes),
      lineOfRecord_(stadiums.size(), 0) {
    if (marked) {
        encoding_ = Encoding{true, 0, {}};
    }
    changed_.reserve(stadiums.size());
}

void RowChecks::check(const CsvRow& row) {
    row_ = &row;
    rowProblems_.clear();
    checkRow();
    for (const auto& problem : rowProblems_) {
        problems_.add(problem.line, problem.message, problem.value, problem.kind);
    }
}

void RowChecks::finish() {
    rowProblems_.clear();
    links_.failPending([this](std::size_t line, std::string message, std::string_view value,
                              std::string column, std::string what) {
        failOn(line, std::move(message), value, {std::move(column), std::move(what), ""});
    });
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

// The record a row names by its Record and Id, when it names one, on no earlier line.
std::optional<std::size_t> RowChecks::recordOfRow() {
    const auto record = number(columns_.record, "Record");
    const auto id = number(columns_.id, "Id");
    if (!record || !id) {
        return std::nullopt;
    }
    if (*record < 0 || static_cast<std::size_t>(*record) >= stadiums_.size()) {
        fail("record " + std::to_string(*record) + " is not in stadium.dat, which holds " +
                 std::to_string(stadiums_.size()) + " records",
             field(columns_.record), {"Record", "not in stadium.dat", ""});
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(*record);
    if (stadiums_[index].Id.get() != *id) {
        fail("record " + std::to_string(*record) + " is stadium " +
                 std::to_string(stadiums_[index].Id.get()) + ", not " + std::to_string(*id),
             field(columns_.id), {"Id", "not the Id of its record", ""});
        return std::nullopt;
    }
    std::uint32_t& firstLine = lineOfRecord_[index];
    if (firstLine != 0) {
        fail("record " + std::to_string(*record) + " is on line " + std::to_string(firstLine) +
                 " already",
             field(columns_.record), {"Record", "on an earlier line already", ""});
        return std::nullopt;
    }
    firstLine = static_cast<std::uint32_t>(row_->line);
    return index;
}

// In this order, so that a table imported again, or one whose checks a spreadsheet turned
// into numbers, ends as it should: a row whose record changed since the export to what the
// row asks is already done; a row whose record changed otherwise is refused for that
// alone; only then are the forms of its fields and its check judged.
void RowChecks::checkRow() {
    const std::size_t width = columns_.count;
    if (row_->fields.size() < width || WidthOf(row_->fields) > width) {
        fail("has " + std::to_string(row_->fields.size()) + " fields, the header " +
                 std::to_string(width),
             field(columns_.record),
             {"Record", "another number of fields",
              "rows with another number of fields than the header: a field cut short, or "
              "a separator in a field without quotes"});
        return;
    }
    const auto index = recordOfRow();
    if (!index) {
        return;
    }
    const TStadiumRec& stored = stadiums_[*index];
    TStadiumRec edited = stored;
    apply(stored, edited);
    const bool done = rowProblems_.empty() && std::memcmp(&stored, &edited, sizeof stored) == 0;
    const CheckMatch match =
        columns_.check ? CompareCheck(field(columns_.check), stored) : CheckMatch::kSame;
    if (match == CheckMatch::kOther && done) {
        // The mark of an import that was cut short, or is run again: nothing to write, and
        // nothing wrong.
        links_.changedSinceExport(static_cast<std::uint32_t>(*index));
        ++alreadyDone_;
        return;
    }
    if (match == CheckMatch::kOther) {
        rowProblems_.clear();
        fail("record " + std::to_string(*index) + " has changed since this table was exported",
             field(columns_.check),
             {"Check", "changed since the export",
              "these stadiums have changed since the table was exported (the game or the "
              "editor saved them); export again and make their edits in the new table"});
        return;
    }
    if (match == CheckMatch::kRounded && !done) {
        fail("record " + std::to_string(*index) + ": Check '" + std::string(field(columns_.check)) +
                 "' was rounded",
             field(columns_.check),
             {"Check", "rounded",
              "the Check column was turned into numbers, which lost some of its digits; "
              "export again and open the new file"});
    } else if (match == CheckMatch::kUnreadable) {
        fail("'" + std::string(field(columns_.check)) + "' is not a Check the export wrote",
             field(columns_.check),
             {"Check", "unreadable",
              "keep the Check column as the export wrote it: it tells whether a stadium "
              "changed since"});
    }
    if (!rowProblems_.empty()) {
        return;
    }
    if (!done) {
        if (std::memcmp(&stored.Name, &edited.Name, sizeof stored.Name) != 0) {
            links_.renamed(static_cast<std::uint32_t>(*index), stored.Name);
        }
        changed_.add(static_cast<std::uint32_t>(*index), stored, edited);
        stadiums_[*index] = edited;
    }
}

void RowChecks::apply(const TStadiumRec& stored, TStadiumRec& edited) {
    links_.apply(
        row_->fields, row_->line, stored, edited,
        [this](std::string message, std::string column, std::string_view value, std::string what) {
            fail(std::move(message), value, {std::move(column), std::move(what), ""});
        });
    if (columns_.name) {
        takeName(edited);
    }
    if (columns_.capacity) {
        if (const auto capacity = number(columns_.capacity, "Capacity")) {
            edited.Capacity.set(*capacity);
        }
    }
    if (columns_.seating) {
        if (const auto seating = number(columns_.seating, "Seating")) {
            edited.Seating.set(*seating);
        }
    }
    if (columns_.heating) {
        takeFlag(columns_.heating, "Heating", edited.Heating);
    }
    if (columns_.covered) {
        takeFlag(columns_.covered, "Covered", edited.Covered);
    }
}

// 0 or 1 as the export writes a flag, No or Yes as the window shows it; the byte's own number,
// which the export wrote, is the byte. A flag that keeps its meaning keeps its byte: the game
// may store other values than 1 for yes.
void RowChecks::takeFlag(const std::optional<std::size_t>& at, std::string_view column,
                         unsigned char& flag) {
    const std::string_view text = field(at);
    if (text == std::to_string(flag)) {
        return;
    }
    if (text == "1" || text == "Yes") {
        flag = flag != 0 ? flag : 1;
    } else if (text == "0" || text == "No") {
        flag = 0;
    } else {
        fail(
            "'" + std::string(text) + "': " + std::string(column) + " must be 0 or 1, or No or Yes",
            text, {std::string(column), "not 0 or 1, No or Yes", ""});
    }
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

void RowChecks::takeName(TStadiumRec& edited) {
    const auto text = nameText(field(columns_.name));
    if (!text) {
        return;
    }
    const std::string& name = *text;
    const std::string before = Utf8FromWindows1252(edited.Name.view());
    if (name == before) {
        return;
    }
    if (const auto conversion = SpreadsheetConversion(before, name)) {
        fail("Name '" + before + "' became '" + name + "', " + std::string(conversion->cause), name,
             conversion->characterSet ? kCharacterSet : kCellFormat);
        return;
    }
    const auto bytes = Windows1252FromUtf8(name);
    if (!bytes) {
        fail(EUnencodableText(name).what(), name,
             {"Name", "characters that the data files cannot hold", ""});
        return;
    }
    try {
        TakeStadiumName(edited, *bytes);
    } catch (const Exception& refused) {
        fail(refused.what(), name, {"Name", refused.what(), ""});
    }
}

// The name as UTF-8. A table is in one encoding: its byte-order mark says which, or else
// its first name that is not ASCII, where UTF-8 and Windows-1252 differ. A table with
// names in both is what a spreadsheet makes when it opens the table in one and saves it in
// the other: the names nobody touched keep the bytes of the first, the typed ones get the
// second's. Reading either in the other's encoding would rename stadiums to garbled text,
// so such a table is refused, with the lines of both. Nothing when refused.
std::optional<std::string> RowChecks::nameText(std::string_view raw) {
    if (IsAscii(raw)) {
        return std::string(raw);
    }
    const bool utf8 = IsUtf8(raw);
    const std::string shown = utf8 ? std::string(raw) : Utf8FromWindows1252(raw);
    if (!encoding_) {
        encoding_ = Encoding{utf8, row_->line, shown};
        if (!utf8) {
            // What spreadsheets that save "CSV" without saying so write on Western
            // systems: Windows-1252, the game's own code page.
            notes_ << "stadium-table: the table is not UTF-8; it is read as Windows-1252\n";
        }
    }
    if (utf8 == encoding_->utf8) {
        return shown;
    }
    if (!encoding_->toldFirst && encoding_->line != 0) {
        encoding_->toldFirst = true;
        failOn(encoding_->line,
               "Name '" + encoding_->name + "' is in " + EncodingName(encoding_->utf8),
               encoding_->name, kTwoCharacterSets);
    }
    fail("Name '" + shown + "' is in " + EncodingName(utf8) +
             (encoding_->line == 0 ? ", though the table starts with UTF-8's byte-order mark" : ""),
         shown, kTwoCharacterSets);
    return std::nullopt;
}

}  // namespace stadedit
