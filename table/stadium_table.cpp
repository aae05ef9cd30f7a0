#include "table/stadium_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "editor/stadium_name.h"
#include "table/csv.h"
#include "table/fingerprint.h"
#include "table/held_signals.h"
#include "table/problems.h"
#include "table/records_by_id.h"
#include "table/spreadsheet_conversion.h"
#include "table/table_columns.h"
#include "table/table_text.h"
#include "table/utf8.h"

namespace stadedit {

namespace {

constexpr std::string_view kHeader =
    "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check";
// A header line longer than this is no header of ours; the bound keeps an endless first line
// from being held whole while the separator is looked for.
constexpr std::size_t kLongestHeaderLine = 1 << 16;

template <typename Record>
std::string NameOf(const RecordsById<Record>& byId, std::int32_t id) {
    const Record* found = byId.find(id);
    return found == nullptr ? "" : Utf8FromWindows1252(found->Name.view());
}

// A row is built field by field into one string: the export writes a row per record, and a
// folder may hold half a million.
template <typename Number>
void AppendNumber(std::string& row, Number number) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    row.append(digits, end);
    row += ',';
}

void AppendText(std::string& row, std::string_view text) {
    row += CsvField(text);
    row += ',';
}

// The fields of the rows that the import uses, kept in one text for all rows, so that a
// table of half a million rows costs a few dozen bytes a row rather than a string a field.
enum Used : std::size_t { kRecord, kId, kName, kCapacity, kSeating, kCheck, kUsedCount };

struct Span {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
};

struct StoredRow {
    std::size_t line;
    std::uint32_t fields;  // how many the row has
    std::uint32_t width;   // up to its last field that is not empty
    std::array<Span, kUsedCount> used;
};

class TableRows {
public:
    TableRows(const TableColumns& columns, std::size_t mostRows)
        : at_{columns.record,   columns.id,      columns.name,
              columns.capacity, columns.seating, columns.check} {
        rows_.reserve(mostRows);
    }

    void add(const CsvRow& row) {
        StoredRow stored{row.line, static_cast<std::uint32_t>(row.fields.size()), 0, {}};
        for (std::size_t i = row.fields.size(); i > 0; --i) {
            if (!row.fields[i - 1].empty()) {
                stored.width = static_cast<std::uint32_t>(i);
                break;
            }
        }
        for (std::size_t used = 0; used < kUsedCount; ++used) {
            if (at_[used] && *at_[used] < row.fields.size()) {
                const std::string& field = row.fields[*at_[used]];
                if (text_.size() + field.size() > std::numeric_limits<std::uint32_t>::max()) {
                    throw Exception("the table is larger than 4 GiB");
                }
                stored.used[used] = {static_cast<std::uint32_t>(text_.size()),
                                     static_cast<std::uint32_t>(field.size())};
                text_ += field;
                allUtf8_ = allUtf8_ && IsUtf8(field);
            }
        }
        rows_.push_back(stored);
    }

    const std::vector<StoredRow>& rows() const { return rows_; }
    std::string_view field(const StoredRow& row, Used used) const {
        return std::string_view(text_).substr(row.used[used].at, row.used[used].size);
    }
    bool allUtf8() const { return allUtf8_; }

private:
    std::array<std::optional<std::size_t>, kUsedCount> at_;
    std::vector<StoredRow> rows_;
    std::string text_;
    bool allUtf8_ = true;
};

// The header row stops the reading when it cannot be used.
struct HeaderRefused {};

// The table read whole, its header checked; raises Exception when it cannot be read.
struct ReadTable {
    TableColumns columns;
    std::optional<TableRows> rows;
    std::size_t headerLine = 1;
};

// A table lists each record once at most, so one with more rows than stadium.dat has records
// is refused without reading on (an endless input among them); blank lines, which some
// spreadsheets add at the end, are allowed a generous number beside.
void ReadWholeTable(std::istream& in, std::size_t records, ReadTable& table, bool& marked) {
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
    CsvReader reader(SeparatorOf(head.substr(0, head.find_first_of("\r\n"))),
                     [&](const CsvRow& row) {
                         if (header) {
                             if (table.rows->rows().size() == records) {
                                 throw Exception("line " + std::to_string(row.line) +
                                                 ": more rows than stadium.dat has records (" +
                                                 std::to_string(records) + ")");
                             }
                             table.rows->add(row);
                             return;
                         }
                         header = true;
                         table.headerLine = row.line;
                         table.columns = FindColumns(row.fields);
                         if (!table.columns.problems.empty()) {
                             throw HeaderRefused{};
                         }
                         table.rows.emplace(table.columns, records);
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
    marked = text.isMarkedUnicode();
}

// Decimal digits with an optional sign and nothing else: spreadsheets write "$40000" for a
// currency and "40,000" or "40000.0" for a formatted number, and none of those may be read as
// another value.
struct WholeNumber {
    std::optional<std::int32_t> value;
    bool outOfRange = false;
};

WholeNumber ReadWholeNumber(std::string_view text) {
    const bool signed_ = text.starts_with('+') || text.starts_with('-');
    const std::string_view digits = text.substr(signed_ ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return {};
    }
    const std::string_view number =
        text.starts_with('+') ? digits : text;  // from_chars takes no "+"
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) {
        return {std::nullopt, true};
    }
    return {value, false};
}

bool IsEightHexDigits(std::string_view text) {
    return text.size() == 8 &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

std::size_t ChangedFields(const TStadiumRec& before, const TStadiumRec& after) {
    return (std::memcmp(&before.Name, &after.Name, sizeof before.Name) != 0 ? 1 : 0) +
           (before.Capacity.get() != after.Capacity.get() ? 1 : 0) +
           (before.Seating.get() != after.Seating.get() ? 1 : 0);
}

void PrintChange(std::ostream& out, const TStadiumRec& before, const TStadiumRec& after,
                 std::int64_t index) {
    const std::string where =
        "record " + std::to_string(index) + ", Id " + std::to_string(before.Id.get()) + ": ";
    if (std::memcmp(&before.Name, &after.Name, sizeof before.Name) != 0) {
        out << where << "Name '" << Utf8FromWindows1252(before.Name.view()) << "' -> '"
            << Utf8FromWindows1252(after.Name.view()) << "'\n";
    }
    if (before.Capacity.get() != after.Capacity.get()) {
        out << where << "Capacity " << before.Capacity.get() << " -> " << after.Capacity.get()
            << "\n";
    }
    if (before.Seating.get() != after.Seating.get()) {
        out << where << "Seating " << before.Seating.get() << " -> " << after.Seating.get() << "\n";
    }
}

// Every row of a table checked against the records as they are now, and the changes that
// the rows without problems make.
class RowChecks {
public:
    RowChecks(const ReadTable& table, bool windows1252, const std::vector<TStadiumRec>& stadiums,
              Problems& problems)
        : table_(table),
          rows_(*table.rows),
          windows1252_(windows1252),
          stadiums_(stadiums),
          problems_(problems),
          lineOfRecord_(stadiums.size(), 0) {
        // Room for a change a row at once, as an import of every capacity makes: growing
        // would copy them all again and again. Pages that stay unused cost no memory.
        changes_.reserve(rows_.rows().size());
    }

    void check(const StoredRow& row) {
        row_ = &row;
        rowProblems_.clear();
        checkRow();
        for (const auto& problem : rowProblems_) {
            problems_.add(row.line, problem.message, problem.column, problem.value, problem.kind);
        }
    }

    std::vector<DataFolder::StadiumChange>& changes() { return changes_; }
    std::size_t alreadyDone() const { return alreadyDone_; }

private:
    struct RowProblem {
        std::string message;
        std::string column;
        std::string value;
        std::string kind;
    };

    void fail(std::string message, std::string column, std::string_view value, std::string kind) {
        rowProblems_.push_back(
            {std::move(message), std::move(column), std::string(value), std::move(kind)});
    }

    std::string_view field(Used used) const { return rows_.field(*row_, used); }

    void checkRow() {
        const std::size_t width = table_.columns.count;
        if (row_->fields < width || row_->width > width) {
            fail("has " + std::to_string(row_->fields) + " fields, the header " +
                     std::to_string(width),
                 "Record", field(kRecord),
                 "have another number of fields than the header (a field cut short, or a "
                 "separator in an unquoted field)");
            return;
        }
        const auto record = number(kRecord, "Record");
        const auto id = number(kId, "Id");
        if (!record || !id) {
            return;
        }
        if (*record < 0 || static_cast<std::size_t>(*record) >= stadiums_.size()) {
            fail("record " + std::to_string(*record) + " is not in stadium.dat, which holds " +
                     std::to_string(stadiums_.size()) + " records",
                 "Record", field(kRecord), "are not records of stadium.dat");
            return;
        }
        const auto index = static_cast<std::size_t>(*record);
        const TStadiumRec& stored = stadiums_[index];
        if (stored.Id.get() != *id) {
            fail("record " + std::to_string(*record) + " is stadium " +
                     std::to_string(stored.Id.get()) + ", not " + std::to_string(*id),
                 "Id", field(kId), "are not the Ids of their records");
            return;
        }
        std::size_t& firstLine = lineOfRecord_[index];
        if (firstLine != 0) {
            fail("record " + std::to_string(*record) + " is on line " + std::to_string(firstLine) +
                     " already",
                 "Record", field(kRecord), "are on an earlier line already");
            return;
        }
        firstLine = row_->line;
        TStadiumRec edited = stored;
        apply(edited);
        const bool same = std::memcmp(&stored, &edited, sizeof stored) == 0;
        const bool checked =
            !table_.columns.check || IsFingerprint(field(kCheck), Fingerprint(stored));
        // A check cut short (an export that stopped part-way) proves nothing either way.
        if (!checked && !IsEightHexDigits(field(kCheck))) {
            rowProblems_.clear();
            fail("'" + std::string(field(kCheck)) +
                     "': Check must be the eight hexadecimal digits the export wrote",
                 "Check", field(kCheck), "are not checks as the export writes them");
            return;
        }
        if (!checked) {
            // A record that already holds what its row asks is the mark of an import that
            // was cut short and is run again: nothing to write, and nothing wrong.
            if (rowProblems_.empty() && same) {
                ++alreadyDone_;
                return;
            }
            rowProblems_.clear();
            fail("record " + std::to_string(*record) +
                     " has changed since this table was exported; export it again",
                 "Check", field(kCheck),
                 "are of records that have changed since this table was exported; export it "
                 "again");
            return;
        }
        if (rowProblems_.empty() && !same) {
            changes_.push_back({static_cast<std::int64_t>(index), stored, edited});
        }
    }

    void apply(TStadiumRec& edited) {
        if (table_.columns.name) {
            takeName(edited);
        }
        if (table_.columns.capacity) {
            if (const auto capacity = number(kCapacity, "Capacity")) {
                edited.Capacity.set(*capacity);
            }
        }
        if (table_.columns.seating) {
            if (const auto seating = number(kSeating, "Seating")) {
                edited.Seating.set(*seating);
            }
        }
    }

    std::optional<std::int32_t> number(Used used, const std::string& column) {
        const std::string_view text = field(used);
        const WholeNumber read = ReadWholeNumber(text);
        if (read.outOfRange) {
            fail("'" + std::string(text) + "': " + column +
                     " must be between -2147483648 and 2147483647",
                 column, text, "are out of range");
        } else if (!read.value) {
            fail("'" + std::string(text) + "': " + column +
                     " must be a whole number, without separators or decimals",
                 column, text, "are not whole numbers");
        }
        return read.value;
    }

    void takeName(TStadiumRec& edited) {
        const std::string_view raw = field(kName);
        const std::string name = windows1252_ ? Utf8FromWindows1252(raw) : std::string(raw);
        const std::string before = Utf8FromWindows1252(edited.Name.view());
        if (name == before) {
            return;
        }
        if (const auto cause = SpreadsheetConversion(before, name)) {
            fail("Name '" + before + "' became '" + name + "', " + std::string(*cause) +
                     "; format the Name column as Text before you open the file, or leave the "
                     "Name column out",
                 "Name", name,
                 "are what a spreadsheet made of the names; format the Name column as Text "
                 "before you open the file, or leave the Name column out");
            return;
        }
        const auto bytes = Windows1252FromUtf8(name);
        if (!bytes) {
            fail(EUnencodableText(name).what(), "Name", name,
                 "have characters that the data files cannot hold");
            return;
        }
        try {
            TakeStadiumName(edited, *bytes);
        } catch (const Exception& refused) {
            fail(refused.what(), "Name", name, std::string("are refused: ") + refused.what());
        }
    }

    const ReadTable& table_;
    const TableRows& rows_;
    bool windows1252_;
    const std::vector<TStadiumRec>& stadiums_;
    Problems& problems_;
    std::vector<std::size_t> lineOfRecord_;  // 0: on no line yet
    std::vector<DataFolder::StadiumChange> changes_;
    std::size_t alreadyDone_ = 0;
    const StoredRow* row_ = nullptr;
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

    out << kHeader << "\r\n";
    std::string row;
    for (std::size_t index = 0; index < stadiums.size(); ++index) {
        const TStadiumRec& stadium = stadiums[index];
        const std::int32_t cityId = stadium.CityId.get();
        const std::int32_t nearbyId = stadium.NearbyId.get();
        row.clear();
        AppendNumber(row, index);
        AppendNumber(row, stadium.Id.get());
        AppendText(row, Utf8FromWindows1252(stadium.Name.view()));
        AppendNumber(row, stadium.Capacity.get());
        AppendNumber(row, stadium.Seating.get());
        AppendNumber(row, cityId);
        // As the window shows them: no city below Id 1, "None" for a negative neighbour.
        AppendText(row, cityId >= 1 ? NameOf(citiesById, cityId) : "");
        AppendNumber(row, nearbyId);
        AppendText(row, nearbyId < 0 ? "None" : nearbyId > 0 ? NameOf(stadiumsById, nearbyId) : "");
        AppendNumber(row, stadium.Heating);
        AppendNumber(row, stadium.Covered);
        row += Fingerprint(stadium);
        row += "\r\n";
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

int StadiumTable::Import(std::istream& table, const ImportOptions& options, std::ostream& out,
                         std::ostream& problems) {
    Problems found(problems);
    // Read first, so that the table can be bounded by the records it may list.
    const auto stadiums = Folder.ReadAllStadiums();
    ReadTable read;
    bool marked = false;
    try {
        ReadWholeTable(table, stadiums.size(), read, marked);
    } catch (const HeaderRefused&) {
        for (const auto& problem : read.columns.problems) {
            found.add(read.headerLine, problem, "", "", problem);
        }
        found.finish();
        return 1;
    } catch (const Exception& failure) {
        found.add(failure.what());
        found.finish();
        return 1;
    }
    if (!read.columns.ignored.empty()) {
        problems << "stadium-table: not read, as no column of the export:";
        for (const auto& name : read.columns.ignored) {
            problems << " '" << name << "'";
        }
        problems << "\n";
    }
    if (!read.columns.check) {
        problems << "stadium-table: the table has no Check column, so changes made to "
                    "stadium.dat since it was exported cannot be detected\n";
    }
    // Spreadsheets that save "CSV" without saying so write the system's code page: on Western
    // systems Windows-1252, the game's own, so its names are read as such.
    const bool windows1252 = !marked && !read.rows->allUtf8();
    if (windows1252) {
        problems << "stadium-table: the table is not UTF-8; it is read as Windows-1252\n";
    }
    RowChecks checks(read, windows1252, stadiums, found);
    for (const auto& row : read.rows->rows()) {
        checks.check(row);
    }
    if (marked && !read.rows->allUtf8()) {
        found.add("the table starts with UTF-8's byte-order mark but is not UTF-8 text");
    }
    if (found.count() > 0) {
        found.finish();
        return 1;
    }
    if (checks.alreadyDone() > 0) {
        out << checks.alreadyDone() << (checks.alreadyDone() == 1 ? " row was" : " rows were")
            << " already done: the record changed since the export, to what the row asks\n";
    }
    auto& changes = checks.changes();
    std::size_t fields = 0;
    for (const auto& change : changes) {
        PrintChange(out, change.before, change.after, change.index);
        fields += ChangedFields(change.before, change.after);
    }
    const std::size_t changed = changes.size();
    const std::string records = std::to_string(changed) + (changed == 1 ? " record" : " records");
    if (options.dryRun || changed == 0) {
        out << records
            << (options.dryRun ? " would change (dry run: nothing written)\n" : " changed\n");
        return 0;
    }
    out.flush();
    if (options.confirm &&
        !options.confirm("Write " + std::to_string(fields) +
                         (fields == 1 ? " change to " : " changes to ") + std::to_string(changed) +
                         (changed == 1 ? " stadium? [y/N] " : " stadiums? [y/N] "))) {
        problems << "stadium-table: nothing was written\n";
        return 1;
    }
    {
        const HeldSignals held;
        Folder.WriteStadiums(std::move(changes));
    }
    out << records << " changed\n";
    return 0;
}

}  // namespace stadedit
