#include "table/stadium_table.h"

#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "editor/convert_error.h"
#include "editor/integer_text.h"
#include "editor/stadium_name.h"
#include "table/csv.h"
#include "table/records_by_id.h"

namespace stadedit {

namespace {

constexpr std::string_view kHeader =
    "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered";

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

// Where each column the import uses stands in a row.
struct Columns {
    std::size_t record;
    std::size_t id;
    std::optional<std::size_t> name;
    std::optional<std::size_t> capacity;
    std::optional<std::size_t> seating;
};

Columns FindColumns(const CsvRow& header) {
    std::map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        at.emplace(header.fields[i], i);
    }
    const auto optional = [&](const std::string& name) -> std::optional<std::size_t> {
        const auto found = at.find(name);
        return found == at.end() ? std::nullopt : std::optional(found->second);
    };
    const auto required = [&](const std::string& name) {
        const auto found = optional(name);
        if (!found) {
            throw Exception("line " + std::to_string(header.line) + ": no column '" + name + "'");
        }
        return *found;
    };
    return {required("Record"), required("Id"), optional("Name"), optional("Capacity"),
            optional("Seating")};
}

// One row's edits applied to its record; its problems, when it has any.
class RowEdit {
public:
    RowEdit(const CsvRow& row, const Columns& columns, const std::vector<TStadiumRec>& stadiums)
        : row_(row) {
        std::size_t last = std::max(columns.record, columns.id);
        for (const auto& column : {columns.name, columns.capacity, columns.seating}) {
            last = std::max(last, column.value_or(0));
        }
        if (row.fields.size() <= last) {
            fail("has " + std::to_string(row.fields.size()) + " fields, too few for the header");
            return;
        }
        const auto record = integer(columns.record);
        const auto id = integer(columns.id);
        if (!record || !id) {
            return;
        }
        if (*record < 0 || static_cast<std::size_t>(*record) >= stadiums.size()) {
            fail("record " + std::to_string(*record) + " is not in stadium.dat, which holds " +
                 std::to_string(stadiums.size()) + " records");
            return;
        }
        index_ = *record;
        edited_ = stadiums[static_cast<std::size_t>(*record)];
        if (edited_.Id.get() != *id) {
            fail("record " + std::to_string(*record) + " is stadium " +
                 std::to_string(edited_.Id.get()) + ", not " + std::to_string(*id));
        }
        if (columns.name) {
            takeName(row.fields[*columns.name]);
        }
        if (columns.capacity) {
            if (const auto capacity = integer(*columns.capacity)) {
                edited_.Capacity.set(*capacity);
            }
        }
        if (columns.seating) {
            if (const auto seating = integer(*columns.seating)) {
                edited_.Seating.set(*seating);
            }
        }
    }

    const std::vector<std::string>& problems() const { return problems_; }
    std::int64_t index() const { return index_; }
    const TStadiumRec& edited() const { return edited_; }

private:
    void fail(const std::string& problem) {
        problems_.push_back("line " + std::to_string(row_.line) + ": " + problem);
    }

    std::optional<std::int32_t> integer(std::size_t column) {
        try {
            return DecimalTextToInteger(row_.fields[column]);
        } catch (const EConvertError& error) {
            fail(error.what());
            return std::nullopt;
        }
    }

    void takeName(const std::string& text) {
        const auto bytes = Windows1252FromUtf8(text);
        if (!bytes) {
            fail(EUnencodableText(text).what());
            return;
        }
        try {
            TakeStadiumName(edited_, *bytes);
        } catch (const Exception& refused) {
            fail(refused.what());
        }
    }

    const CsvRow& row_;
    std::vector<std::string> problems_;
    std::int64_t index_ = -1;
    TStadiumRec edited_{};
};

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
        row.back() = '\r';  // the last field's comma
        row += '\n';
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

int StadiumTable::Import(std::string_view csv, bool dryRun, std::ostream& out,
                         std::ostream& problems) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (csv.starts_with(kByteOrderMark)) {
        csv.remove_prefix(kByteOrderMark.size());
    }
    const auto rows = ParseCsv(csv);
    if (rows.empty()) {
        throw Exception("the table is empty: it needs a header row");
    }
    const Columns columns = FindColumns(rows.front());
    const auto stadiums = Folder.ReadAllStadiums();

    std::vector<DataFolder::StadiumChange> changes;
    std::vector<std::size_t> lineOfRecord(stadiums.size(), 0);  // 0: on no line yet
    std::size_t problemCount = 0;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        const RowEdit edit(*row, columns, stadiums);
        for (const auto& problem : edit.problems()) {
            problems << "stadium-table: " << problem << "\n";
        }
        problemCount += edit.problems().size();
        if (edit.index() < 0) {
            continue;
        }
        std::size_t& firstLine = lineOfRecord[static_cast<std::size_t>(edit.index())];
        if (firstLine != 0) {
            problems << "stadium-table: line " << row->line << ": record " << edit.index()
                     << " is on line " << firstLine << " already\n";
            ++problemCount;
        } else {
            firstLine = row->line;
        }
        const TStadiumRec& before = stadiums[static_cast<std::size_t>(edit.index())];
        if (edit.problems().empty() && std::memcmp(&before, &edit.edited(), sizeof before) != 0) {
            changes.push_back({edit.index(), before, edit.edited()});
        }
    }
    if (problemCount > 0) {
        problems << "stadium-table: " << problemCount << " problems; nothing was written\n";
        return 1;
    }

    for (const auto& change : changes) {
        PrintChange(out, change.before, change.after, change.index);
    }
    const std::size_t changed = changes.size();
    if (!dryRun) {
        Folder.WriteStadiums(std::move(changes));
    }
    out << changed << (changed == 1 ? " record" : " records")
        << (dryRun ? " would change (dry run: nothing written)\n" : " changed\n");
    return 0;
}

}  // namespace stadedit
