#include "table/stadium_table.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/large_pages.h"
#include "datafiles/partly_written.h"
#include "datafiles/stadium_changes.h"
#include "datafiles/windows1252.h"
#include "datafiles/writes_interrupted.h"
#include "table/caught_signals.h"
#include "table/clubs_by_stadium.h"
#include "table/csv.h"
#include "table/fingerprint.h"
#include "table/linked_ids.h"
#include "table/problems.h"
#include "table/records_by_id.h"
#include "table/row_checks.h"
#include "table/row_text.h"
#include "table/table_columns.h"
#include "table/table_text.h"
#include "table/table_unreadable.h"
#include "table/write_in_chunks.h"

namespace stadedit {

namespace {

constexpr std::string_view kHeader =
    "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check";
// A header line longer than this is no header of ours; the bound keeps an endless first line
// from being held whole while the separator is looked for.
constexpr std::size_t kLongestHeaderLine = 1 << 16;

// Rows and lines have room for the longest.
constexpr std::size_t kMostNameBytes = kMostUtf8BytesPerByte * sizeof(TStadiumRec::Name);
constexpr std::size_t kLongestRow =
    8 * kMostNumberBytes + 3 * (kMostCsvFieldBytes(kMostNameBytes) + 1) + kFingerprintBytes + 2;
// A line for each of the fields that can change: the record, its Id, a few words (under 64
// bytes with the numbers) and two values, no longer than names.
constexpr std::size_t kLongestChanges = 7 * (64 + 2 * kMostNameBytes);

template <typename Record>
char* WriteNameOf(const RecordsById<Record>& byId, std::int32_t id, char* out) {
    const Record* found = byId.find(id);
    return WriteName(found == nullptr ? std::string_view() : found->Name.view(), out);
}

// How many rows ahead the export asks for the records its rows will look up (see
// RecordsById::prefetchRecord): far enough for memory to answer, near enough to stay cached.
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

// The rows of the stadiums at `rows`, a run of record indexes in file order.
void WriteRows(std::ostream& out, std::span<const TStadiumRec> stadiums,
               std::span<const TCityRec> cities, std::span<const std::uint32_t> rows) {
    const RecordsById stadiumsById(stadiums);
    const RecordsById citiesById(cities);
    const auto writeRows = [&](std::size_t first, std::size_t last, char* text) {
        for (std::size_t row = first; row < last; ++row) {
            if (row + kLookAhead < rows.size()) {
                const TStadiumRec& next = stadiums[rows[row + kLookAhead]];
                citiesById.prefetchRecord(next.CityId.get());
                stadiumsById.prefetchRecord(next.NearbyId.get());
            }
            text = WriteRow(rows[row], stadiums[rows[row]], citiesById, stadiumsById, text);
        }
        return text;
    };
    // UTF-8's byte-order mark first: Excel and Calc then read the table as UTF-8 without
    // asking, where they would read it in the system's code page and garble every accent.
    out << "\xEF\xBB\xBF" << kHeader << "\r\n";
    WriteInChunks(out, rows.size(), kLongestRow, writeRows);
}

// A line of a find: the stadium as the window shows it (no city below Id 1), then its clubs,
// each with its short name where that differs.
void ListFound(std::size_t index, const TStadiumRec& stadium, const TCityRec* city,
               std::span<const TClubRec> clubs, std::span<const std::uint32_t> playing,
               std::ostream& out) {
    out << "record " << index << ", Id " << stadium.Id.get() << ": "
        << Utf8FromWindows1252(stadium.Name.view()) << "; "
        << (city != nullptr ? Utf8FromWindows1252(city->Name.view()) : "no city") << "; capacity "
        << stadium.Capacity.get() << "; " << (playing.empty() ? "no club" : "clubs: ");
    for (std::size_t i = 0; i < playing.size(); ++i) {
        const TClubRec& club = clubs[playing[i]];
        out << (i > 0 ? ", " : "") << Utf8FromWindows1252(club.Name.view());
        if (club.ShortName.view() != club.Name.view()) {
            out << " (" << Utf8FromWindows1252(club.ShortName.view()) << ")";
        }
    }
    out << "\n";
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

std::size_t ChangedFields(const TStadiumRec& before, const TStadiumRec& after) {
    return (std::memcmp(&before.Name, &after.Name, sizeof before.Name) != 0 ? 1 : 0) +
           (before.Capacity.get() != after.Capacity.get() ? 1 : 0) +
           (before.Seating.get() != after.Seating.get() ? 1 : 0) +
           (before.CityId.get() != after.CityId.get() ? 1 : 0) +
           (before.NearbyId.get() != after.NearbyId.get() ? 1 : 0) +
           (before.Heating != after.Heating ? 1 : 0) + (before.Covered != after.Covered ? 1 : 0);
}

// Every field that changed, old and new, as the window shows it.
char* WriteChange(const TStadiumRec& before, const TStadiumRec& after, std::size_t index,
                  const LinkedIds& links, char* out) {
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
    // A linked record by its name and Id, the name as it is after the import.
    const auto linkChange = [&](std::string_view field, std::int32_t from, std::int32_t to,
                                const std::string& fromName, const std::string& toName) {
        if (from != to) {
            start(field);
            out = Write("'", out);
            out = Write(fromName, out);
            out = Write("' (", out);
            out = WriteDecimal(from, out);
            out = Write(") -> '", out);
            out = Write(toName, out);
            out = Write("' (", out);
            out = WriteDecimal(to, out);
            out = Write(")\n", out);
        }
    };
    linkChange("City ", before.CityId.get(), after.CityId.get(),
               links.cityName(before.CityId.get()), links.cityName(after.CityId.get()));
    linkChange("Nearby ", before.NearbyId.get(), after.NearbyId.get(),
               links.nearbyName(before.NearbyId.get()), links.nearbyName(after.NearbyId.get()));
    // As the window shows a flag: any byte but 0 is yes.
    const auto flagChange = [&](std::string_view field, unsigned char from, unsigned char to) {
        if (from != to) {
            start(field);
            out = Write(from != 0 ? "Yes -> " : "No -> ", out);
            out = Write(to != 0 ? "Yes\n" : "No\n", out);
        }
    };
    flagChange("Heating ", before.Heating, after.Heating);
    flagChange("Covered ", before.Covered, after.Covered);
    return out;
}

}  // namespace

StadiumTable::StadiumTable(const std::string& folder) {
    Folder.Open(folder);
}

void StadiumTable::Export(std::ostream& out) {
    const auto stadiums = Folder.ReadAllStadiums();
    std::vector<std::uint32_t> rows(stadiums.size());
    std::iota(rows.begin(), rows.end(), 0);
    WriteRows(out, stadiums, Folder.ReadAllCities(), rows);
}

void StadiumTable::Export(std::ostream& out, const NameSearch& only) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto clubs = Folder.ReadAllClubs();
    const ClubsByStadium grounds(stadiums, RecordsById(stadiums), clubs);
    WriteRows(out, stadiums, Folder.ReadAllCities(), only.stadiumsIn(stadiums, clubs, grounds));
}

std::size_t StadiumTable::Find(const NameSearch& text, std::ostream& out) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto cities = Folder.ReadAllCities();
    const auto clubs = Folder.ReadAllClubs();
    const RecordsById stadiumsById(stadiums);
    const RecordsById citiesById(cities);
    const ClubsByStadium grounds(stadiums, stadiumsById, clubs);
    const auto found = text.stadiumsIn(stadiums, clubs, grounds);
    for (const std::uint32_t index : found) {
        const TStadiumRec& stadium = stadiums[index];
        ListFound(index, stadium,
                  stadium.CityId.get() >= 1 ? citiesById.find(stadium.CityId.get()) : nullptr,
                  clubs, grounds.clubsAt(index), out);
    }
    return found.size();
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
                if (columns.city || columns.cityId) {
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
    checks->finish();
    if (found.count() > 0) {
        found.finish();
        return 1;
    }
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
    WriteInChunks(out, changes.size(), kLongestChanges,
                  [&](std::size_t first, std::size_t last, char* text) {
                      for (std::size_t i = first; i < last; ++i) {
                          const TStadiumRec& edited = stadiums[changes.index(i)];
                          text = WriteChange(changes.read(i, edited), edited, changes.index(i),
                                             checks->links(), text);
                      }
                      return text;
                  });
    const std::size_t changed = changes.size();
    const std::string records = std::to_string(changed) + (changed == 1 ? " record" : " records");
    if (options.dryRun || changed == 0) {
        out << records
            << (options.dryRun ? " would change (dry run: nothing written)\n" : " changed\n");
        return 0;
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
    return 0;
}

}  // namespace stadedit
