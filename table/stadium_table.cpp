#include "table/stadium_table.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

#include "datafiles/large_pages.h"
#include "datafiles/stadium_changes.h"
#include "datafiles/windows1252.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/problems.h"
#include "spreadsheet/row_text.h"
#include "spreadsheet/write_in_chunks.h"
#include "table/change_lines.h"
#include "table/clubs_by_stadium.h"
#include "table/fingerprint.h"
#include "table/linked_ids.h"
#include "table/our_writes.h"
#include "table/records_by_id.h"
#include "table/stadium_row_checks.h"
#include "table/table_columns.h"
#include "table/table_import.h"

namespace stadedit {

namespace {

constexpr std::string_view kHeader =
    "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check";

// Rows and lines have room for the longest.
constexpr std::size_t kMostNameBytes = kMostUtf8BytesPerByte * sizeof(TStadiumRec::Name);
constexpr std::size_t kLongestRow =
    8 * kMostNumberBytes + 3 * (kMostCsvFieldBytes(kMostNameBytes) + 1) + kFingerprintBytes + 2;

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
    TableImport::PutRightStopped(Folder, problems);
    TableImport import(options, out, problems);
    // Read first, so that the table can be bounded by the records it may list.
    auto stadiums = Folder.ReadAllStadiums();
    LargePageVector<TCityRec> cities;
    OurWrites ours(Folder, "stadium.dat", problems);
    std::optional<StadiumRowChecks> checks;
    const bool read = import.read(
        table, {"stadium.dat", "stadium", stadiums.size()}, TableColumns::kExported,
        [&](const CsvRow& header, bool marked) -> RowChecks* {
            TableColumns columns = FindColumns(header.fields);
            if (!import.takeHeader(header, columns.problems, columns.ignored,
                                   columns.check.has_value(), "stadium.dat")) {
                return nullptr;
            }
            if (columns.city || columns.cityId) {
                cities = Folder.ReadAllCities();
            }
            auto& made = checks.emplace(std::move(columns), marked, stadiums, cities,
                                        import.foundProblems(), problems);
            made.knowOurWrites([&](std::size_t index) {
                return ours.holdOurs(static_cast<std::uint32_t>(index), &stadiums[index]);
            });
            return &made;
        });
    if (!read) {
        return 1;
    }
    auto& changes = checks->changed();
    std::size_t fields = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const TStadiumRec& edited = stadiums[changes.index(i)];
        fields += ChangedFields(changes.read(i, edited), edited);
    }
    const int status = import.write(
        "stadium", changes.size(), fields,
        [&](std::ostream& list) {
            WriteInChunks(list, changes.size(), kLongestChanges,
                          [&](std::size_t first, std::size_t last, char* text) {
                              for (std::size_t i = first; i < last; ++i) {
                                  const TStadiumRec& edited = stadiums[changes.index(i)];
                                  text = WriteChange(changes.read(i, edited), edited,
                                                     changes.index(i), checks->links(), text);
                              }
                              return text;
                          });
        },
        [&](const std::function<bool()>& stopRequested) {
            Folder.WriteStadiums(stadiums, changes, stopRequested);
        });
    wrote_ = import.wroteChanges();
    return status;
}

}  // namespace stadedit
