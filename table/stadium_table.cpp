#include "table/stadium_table.h"

#include <cstdint>
#include <numeric>
#include <vector>

#include "datafiles/windows1252.h"
#include "table/club_columns.h"
#include "table/clubs_by_stadium.h"
#include "table/linked_names.h"
#include "table/records_by_id.h"
#include "table/row_texts.h"
#include "table/table_format.h"
#include "table/stadium_columns.h"
#include "table/table_import.h"

namespace stadedit {

namespace {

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

void StadiumTable::Export(std::ostream& out, TableFormat format) {
    const auto stadiums = Folder.ReadAllStadiums();
    std::vector<std::uint32_t> rows(stadiums.size());
    std::iota(rows.begin(), rows.end(), 0);
    const auto cities = Folder.ReadAllCities();
    ExportTable(out, format, kStadiumColumns, RecordBytes(stadiums), LinkedNames(cities, stadiums), rows);
}

void StadiumTable::Export(std::ostream& out, const NameSearch& only, TableFormat format) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto clubs = Folder.ReadAllClubs();
    const ClubsByStadium grounds(stadiums, RecordsById(stadiums), clubs);
    const auto cities = Folder.ReadAllCities();
    ExportTable(out, format, kStadiumColumns, RecordBytes(stadiums), LinkedNames(cities, stadiums),
               only.stadiumsIn(stadiums, clubs, grounds));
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
    TableImport import(options, out, problems);
    std::vector<TStadiumRec> stadiums;
    std::vector<TCityRec> cities;
    const int status = import.run(
        kStadiumColumns, kClubColumns, Folder, table,
        [&] {
            stadiums = Folder.ReadAllStadiums();
            cities = Folder.ReadAllCities();
            return TableImport::Files{RecordBytes(stadiums), cities, stadiums};
        },
        [&](const RecordChanges& changes, const std::function<bool()>& stopRequested) {
            Folder.WriteStadiums(stadiums, changes, stopRequested);
        });
    wrote_ = import.wroteChanges();
    return status;
}

}  // namespace stadedit
