#include "table/stadium_table.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/large_pages.h"
#include "datafiles/partly_written.h"
#include "datafiles/stadium_changes.h"
#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "datafiles/writes_interrupted.h"
#include "editor/stadium_name.h"
#include "table/caught_signals.h"
#include "table/csv.h"
#include "table/fingerprint.h"
#include "table/problems.h"
#include "table/records_by_id.h"
#include "table/spreadsheet_conversion.h"
#include "table/table_columns.h"
#include "table/table_text.h"
#include "table/table_unreadable.h"
#include "table/unwritten_columns.h"
#include "table/utf8.h"
#include "table/write_in_chunks.h"

namespace stadedit {

namespace {

constexpr std::string_view kHeader =
    "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check";
// A header line longer than this is no header of ours; the bound keeps an endless first line
// from being held whole while the separator is looked for.
constexpr std::size_t kLongestHeaderLine = 1 << 16;

// Rows and lines are written straight into a chunk's text (see WriteInChunks), which has room
// for the longest.
constexpr std::size_t kMostNumberBytes = 21;  // "-9223372036854775808,"
constexpr std::size_t kMostNameBytes = kMostUtf8BytesPerByte * sizeof(TStadiumRec::Name);
constexpr std::size_t kLongestRow =
    8 * kMostNumberBytes + 3 * (kMostCsvFieldBytes(kMostNameBytes) + 1) + kFingerprintBytes + 2;
// A line for each of the three fields that changed: the record, its Id, a few words (under 64
// bytes with the numbers) and two values, no longer than names.
constexpr std::size_t kLongestChanges = 3 * (64 + 2 * kMostNameBytes);

template <typename Integer>
char* WriteDecimal(Integer number, char* out) {
    return std::to_chars(out, out + kMostNumberBytes, number).ptr;
}

char* Write(std::string_view text, char* out) {
    return std::copy(text.begin(), text.end(), out);
}

template <typename Integer>
char* WriteNumber(Integer number, char* out) {
    out = WriteDecimal(number, out);
    *out++ = ',';
    return out;
}

char* WriteText(std::string_view utf8, char* out) {
    out = WriteCsvField(utf8, out);
    *out++ = ',';
    return out;
}

char* WriteName(std::string_view windows1252, char* out) {
    char utf8[kMostUtf8BytesPerByte * sizeof(TStadiumRec::Name)];
    const char* end = WriteUtf8FromWindows1252(windows1252, utf8);
    return WriteText(std::string_view(utf8, static_cast<std::size_t>(end - utf8)), out);
}

template <typename Record>
char* WriteNameOf(const RecordsById<Record>& byId, std::int32_t id, char* out) {
    const Record* found = byId.find(id);
    return WriteName(found == nullptr ? std::string_view() : found->Name.view(), out);
}

// How many rows ahead the export asks for the records its rows will look up (see
// RecordsById::prefetchEntry): far enough for memory to answer, near enough to stay cached.
constexpr std::size_t kLookAhead = 16;

char* WriteRow(std::size_t index, const TStadiumRec& stadium,
               const RecordsById<TCityRec>& citiesById,
               const RecordsById<TStadiumRec>& stadiumsById, char* out) {
    const std::int32_t cityId = stadium.CityId.get();
    const std::int32_t nearbyId = stadium.NearbyId.get();
    out = WriteNumber(index, out);
    out = WriteNumber(stadium.Id.get(), out);
    out = WriteName(stadium.Name.view(), out);
    out = WriteNumber(stadium.Capacity.get(), out);
    out = WriteNumber(stadium.Seating.get(), out);
    out = WriteNumber(cityId, out);
    // As the window shows them: no city below Id 1, "None" for a negative neighbour.
    out = cityId >= 1 ? WriteNameOf(citiesById, cityId, out) : WriteText("", out);
    out = WriteNumber(nearbyId, out);
    out = nearbyId < 0   ? WriteText("None", out)
          : nearbyId > 0 ? WriteNameOf(stadiumsById, nearbyId, out)
                         : WriteText("", out);
    out = WriteNumber(stadium.Heating, out);
    out = WriteNumber(stadium.Covered, out);
    out = WriteFingerprint(stadium, out);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// The header row stops the reading when it cannot be used.
struct HeaderRefused {};

// Reads a table a row at a time, so that it is never held whole: `onHeader` gets its first
// row and whether a byte-order mark said that it is Unicode, `onRow` each row after it.
// Raises Exception when the table cannot be read.
//
// A table lists each record once at most, so one with more rows than stadium.dat has records
// is refused without reading on (an endless input among them); blank lines, which some
// spreadsheets add at the end, are allowed a generous number beside.
template <typename OnHeader, typename OnRow>
void ReadTable(std::istream& in, std::size_t records, OnHeader onHeader, OnRow onRow) {
    const std::size_t mostLines = 2 * records + (1 << 20);
    TableText text(in);
    std::string head;
    for (std::string_view piece; head.find_first_of("\r\n") == std::string::npos;) {
        if ((piece = text.next()).empty()) {
            break;
        }
        head += piece;
        if (head.size() > kLongestHeaderLine && head.find_first_of("\r\n") > kLongestHeaderLine) {
            throw Exception("line 1 is longer than any header");
        }
    }
    bool header = false;
    std::size_t rows = 0;
    CsvReader reader(SeparatorOf(head.substr(0, head.find_first_of("\r\n"))),
                     [&](const CsvRow& row) {
                         if (!header) {
                             header = true;
                             onHeader(row, text.isMarkedUnicode());
                             return;
                         }
                         if (rows++ == records) {
                             throw Exception("line " + std::to_string(row.line) +
                                             ": more rows than stadium.dat has records (" +
                                             std::to_string(records) + ")");
                         }
                         onRow(row);
                     });
    reader.read(head);
    for (std::string_view piece = text.next(); !piece.empty(); piece = text.next()) {
        reader.read(piece);
        if (reader.line() > mostLines) {
            throw Exception("the table has more than " + std::to_string(mostLines) +
                            " lines, more than a table of stadium.dat can have");
        }
    }
    reader.finish();
    if (!header) {
        throw Exception("the table is empty: it needs a header row");
    }
}

void NoteColumns(const TableColumns& columns, std::ostream& notes) {
    if (!columns.ignored.empty()) {
        notes << "stadium-table: not read, as no column of the export:";
        for (const auto& name : columns.ignored) {
            notes << " '" << name << "'";
        }
        notes << "\n";
    }
    if (!columns.check) {
        notes << "stadium-table: the table has no Check column, so changes made to "
                 "stadium.dat since it was exported cannot be detected\n";
    }
}

// The status of an import that writes what it can of its table: kColumnsLeftOut when some
// edits are in columns it does not write, which is said once.
int NoteUnwrittenEdits(const std::vector<std::string_view>& columns, std::ostream& notes) {
    if (columns.empty()) {
        return 0;
    }
    notes << "stadium-table: ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        notes << (i == 0 ? "" : ", ") << columns[i];
    }
    notes << (columns.size() == 1
                  ? ": the import does not write this column; its edits were left out\n"
                  : ": the import does not write these columns; their edits were left out\n");
    return StadiumTable::kColumnsLeftOut;
}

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

std::size_t ChangedFields(const TStadiumRec& before, const TStadiumRec& after) {
    return (std::memcmp(&before.Name, &after.Name, sizeof before.Name) != 0 ? 1 : 0) +
           (before.Capacity.get() != after.Capacity.get() ? 1 : 0) +
           (before.Seating.get() != after.Seating.get() ? 1 : 0);
}

char* WriteChange(const TStadiumRec& before, const TStadiumRec& after, std::size_t index,
                  char* out) {
    const auto start = [&](std::string_view field) {
        out = Write("record ", out);
        out = WriteDecimal(index, out);
        out = Write(", Id ", out);
        out = WriteDecimal(before.Id.get(), out);
        out = Write(": ", out);
        out = Write(field, out);
    };
    const auto numberChange = [&](std::string_view field, Int32LE from, Int32LE to) {
        if (from.get() != to.get()) {
            start(field);
            out = WriteDecimal(from.get(), out);
            out = Write(" -> ", out);
            out = WriteDecimal(to.get(), out);
            *out++ = '\n';
        }
    };
    if (std::memcmp(&before.Name, &after.Name, sizeof before.Name) != 0) {
        start("Name '");
        out = WriteUtf8FromWindows1252(before.Name.view(), out);
        out = Write("' -> '", out);
        out = WriteUtf8FromWindows1252(after.Name.view(), out);
        out = Write("'\n", out);
    }
    numberChange("Capacity ", before.Capacity, after.Capacity);
    numberChange("Seating ", before.Seating, after.Seating);
    return out;
}

// Every row of a table checked, as it is read, against the records as they are now; the rows
// without problems edit the records.
class RowChecks {
public:
    // `marked`: a byte-order mark said that the table is Unicode, so its names are UTF-8.
    RowChecks(TableColumns columns, bool marked, std::span<TStadiumRec> stadiums,
              std::span<const TCityRec> cities, Problems& problems, std::ostream& notes)
        : columns_(std::move(columns)),
          stadiums_(stadiums),
          unwritten_(columns_.notWritten, cities, stadiums),
          problems_(problems),
          notes_(notes),
          lineOfRecord_(stadiums.size(), 0) {
        if (marked) {
            encoding_ = Encoding{true, 0, {}};
        }
        changed_.reserve(stadiums.size());
    }

    void check(const CsvRow& row) {
        row_ = &row;
        rowProblems_.clear();
        checkRow();
        for (const auto& problem : rowProblems_) {
            problems_.add(problem.line, problem.message, problem.value, problem.kind);
        }
    }

    // The records that the rows change, in the rows' order, as they were read: the stadiums
    // themselves hold them as the rows leave them.
    StadiumChanges& changed() { return changed_; }
    std::size_t alreadyDone() const { return alreadyDone_; }
    // The columns the import does not write that the rows edited.
    std::vector<std::string_view> unwrittenEdits() const { return unwritten_.edited(); }

private:
    struct RowProblem {
        std::size_t line;
        std::string message;
        std::string value;
        Problems::Kind kind;
    };

    void fail(std::string message, std::string_view value, Problems::Kind kind) {
        failOn(row_->line, std::move(message), value, std::move(kind));
    }
    void failOn(std::size_t line, std::string message, std::string_view value,
                Problems::Kind kind) {
        rowProblems_.push_back({line, std::move(message), std::string(value), std::move(kind)});
    }

    std::string_view field(const std::optional<std::size_t>& column) const {
        return column && *column < row_->fields.size() ? std::string_view(row_->fields[*column])
                                                       : std::string_view();
    }

    // The record a row names by its Record and Id, when it names one, on no earlier line.
    std::optional<std::size_t> recordOfRow() {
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
    void checkRow() {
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
        apply(edited);
        const bool done = rowProblems_.empty() && std::memcmp(&stored, &edited, sizeof stored) == 0;
        const CheckMatch match =
            columns_.check ? CompareCheck(field(columns_.check), stored) : CheckMatch::kSame;
        if (match == CheckMatch::kOther && done) {
            // The mark of an import that was cut short, or is run again: nothing to write, and
            // nothing wrong.
            unwritten_.check(row_->fields, stored);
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
            fail("record " + std::to_string(*index) + ": Check '" +
                     std::string(field(columns_.check)) + "' was rounded",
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
        unwritten_.check(row_->fields, stored);
        if (!done) {
            if (std::memcmp(&stored.Name, &edited.Name, sizeof stored.Name) != 0) {
                unwritten_.renamed(static_cast<std::uint32_t>(*index), stored.Name);
            }
            changed_.add(static_cast<std::uint32_t>(*index), stored, edited);
            stadiums_[*index] = edited;
        }
    }

    void apply(TStadiumRec& edited) {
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
    }

    std::optional<std::int32_t> number(const std::optional<std::size_t>& at,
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

    void takeName(TStadiumRec& edited) {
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
            fail("Name '" + before + "' became '" + name + "', " + std::string(conversion->cause),
                 name, conversion->characterSet ? kCharacterSet : kCellFormat);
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
    std::optional<std::string> nameText(std::string_view raw) {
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
                 (encoding_->line == 0 ? ", though the table starts with UTF-8's byte-order mark"
                                       : ""),
             shown, kTwoCharacterSets);
        return std::nullopt;
    }

    static std::string EncodingName(bool utf8) { return utf8 ? "UTF-8" : "Windows-1252"; }

    inline static const Problems::Kind kCellFormat{
        "Name", "converted",
        "a spreadsheet changed these names by itself when it opened the table; open it again "
        "with the Name column as Text (in Calc, tick \"Format quoted field as text\"), or leave "
        "the Name column out"};
    inline static const Problems::Kind kCharacterSet{
        "Name", "character set",
        "a spreadsheet garbled these names: it opened or saved the table in another character "
        "set than the export's; open it again choosing \"Unicode (UTF-8)\", and save it so"};
    inline static const Problems::Kind kTwoCharacterSets{
        "Name", "two character sets",
        "the table's names are in two character sets, as when a spreadsheet opens the table in "
        "the wrong one and saves what was typed in another; export again, open the new table "
        "choosing \"Unicode (UTF-8)\", and make the edits there"};

    // The encoding of the table's names, the line that decided it (0: the mark) and its name.
    struct Encoding {
        bool utf8;
        std::size_t line;
        std::string name;
        bool toldFirst = false;
    };

    const TableColumns columns_;
    const std::span<TStadiumRec> stadiums_;
    UnwrittenColumns unwritten_;
    Problems& problems_;
    std::ostream& notes_;
    std::optional<Encoding> encoding_;
    // 0: on no line yet. Four bytes a record: a table has at most twice as many lines as
    // stadium.dat has records (see ReadTable), and stadium.dat would be 160 GB before a line's
    // number took more.
    LargePageVector<std::uint32_t> lineOfRecord_;
    StadiumChanges changed_;
    std::size_t alreadyDone_ = 0;
    const CsvRow* row_ = nullptr;
    std::vector<RowProblem> rowProblems_;
};

}  // namespace

StadiumTable::StadiumTable(const std::string& folder) {
    Folder.Open(folder);
}

void StadiumTable::Export(std::ostream& out) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto cities = Folder.ReadAllCities();
    const RecordsById stadiumsById(stadiums);
    const RecordsById citiesById(cities);
    const auto writeRows = [&](std::size_t first, std::size_t last, char* text) {
        for (std::size_t index = first; index < last; ++index) {
            if (index + 2 * kLookAhead < stadiums.size()) {
                const TStadiumRec& later = stadiums[index + 2 * kLookAhead];
                citiesById.prefetchEntry(later.CityId.get());
                stadiumsById.prefetchEntry(later.NearbyId.get());
            }
            if (index + kLookAhead < stadiums.size()) {
                const TStadiumRec& next = stadiums[index + kLookAhead];
                citiesById.prefetchRecord(next.CityId.get());
                stadiumsById.prefetchRecord(next.NearbyId.get());
            }
            text = WriteRow(index, stadiums[index], citiesById, stadiumsById, text);
        }
        return text;
    };

    // UTF-8's byte-order mark first: Excel and Calc then read the table as UTF-8 without
    // asking, where they would read it in the system's code page and garble every accent.
    out << "\xEF\xBB\xBF" << kHeader << "\r\n";
    WriteInChunks(out, stadiums.size(), kLongestRow, writeRows);
}

int StadiumTable::Import(std::istream& table, const ImportOptions& options, std::ostream& out,
                         std::ostream& problems) {
    Problems found(problems);
    // Read first, so that the table can be bounded by the records it may list.
    auto stadiums = Folder.ReadAllStadiums();
    LargePageVector<TCityRec> cities;
    std::optional<RowChecks> checks;
    try {
        ReadTable(
            table, stadiums.size(),
            [&](const CsvRow& header, bool marked) {
                TableColumns columns = FindColumns(header.fields);
                for (const auto& problem : columns.problems) {
                    found.add(header.line, problem, "", {"header", problem, ""});
                }
                if (!columns.problems.empty()) {
                    throw HeaderRefused{};
                }
                NoteColumns(columns, problems);
                if (std::find(header.fields.begin(), header.fields.end(), "City") !=
                    header.fields.end()) {
                    cities = Folder.ReadAllCities();
                }
                checks.emplace(std::move(columns), marked, stadiums, cities, found, problems);
            },
            [&](const CsvRow& row) { checks->check(row); });
    } catch (const HeaderRefused&) {
        found.finish();
        return 1;
    } catch (const ETableUnreadable& failure) {
        problems << "stadium-table: " << failure.what()
                 << ", so nothing was written; run the import again once it can be read\n";
        return 1;
    } catch (const Exception& failure) {
        found.add(failure.what());
        found.finish();
        return 1;
    }
    if (found.count() > 0) {
        found.finish();
        return 1;
    }
    const int status = NoteUnwrittenEdits(checks->unwrittenEdits(), problems);
    if (checks->alreadyDone() > 0) {
        out << checks->alreadyDone() << (checks->alreadyDone() == 1 ? " row was" : " rows were")
            << " already done: the record changed since the export, to what the row asks\n";
    }
    auto& changes = checks->changed();
    std::size_t fields = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const TStadiumRec& edited = stadiums[changes.index(i)];
        fields += ChangedFields(changes.read(i, edited), edited);
    }
    WriteInChunks(
        out, changes.size(), kLongestChanges, [&](std::size_t first, std::size_t last, char* text) {
            for (std::size_t i = first; i < last; ++i) {
                const TStadiumRec& edited = stadiums[changes.index(i)];
                text = WriteChange(changes.read(i, edited), edited, changes.index(i), text);
            }
            return text;
        });
    const std::size_t changed = changes.size();
    const std::string records = std::to_string(changed) + (changed == 1 ? " record" : " records");
    if (options.dryRun || changed == 0) {
        out << records
            << (options.dryRun ? " would change (dry run: nothing written)\n" : " changed\n");
        return status;
    }
    out.flush();
    // The list is the user's record of what is written: without it whole, nothing is.
    if (!out) {
        problems << "stadium-table: the list of changes could not be written whole, so "
                    "nothing was written\n";
        return 1;
    }
    if (options.confirm &&
        !options.confirm("Write " + std::to_string(fields) +
                         (fields == 1 ? " change to " : " changes to ") + std::to_string(changed) +
                         (changed == 1 ? " stadium? [y/N] " : " stadiums? [y/N] "))) {
        problems << "stadium-table: nothing was written\n";
        return 1;
    }
    // From here a Ctrl+C cancels: the writes stop at the next record and are put back. Once
    // they have ended it is too late to cancel, and the report is finished instead.
    CaughtSignals signals;
    try {
        Folder.WriteStadiums(stadiums, changes, [&] { return signals.arrived(); });
    } catch (const EWritesInterrupted& interrupted) {
        problems << "stadium-table: " << interrupted.what() << std::endl;
        signals.EndAsTheSignalWould();
    } catch (const EPartlyWritten& partly) {
        problems << "stadium-table: " << partly.what() << std::endl;
        return kPartlyWritten;
    }
    wrote_ = true;
    out << records << " changed\n";
    out.flush();
    return status;
}

}  // namespace stadedit
