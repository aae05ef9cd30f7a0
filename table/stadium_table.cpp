#include "table/stadium_table.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/windows1252.h"
#include "table/club_columns.h"
#include "table/club_ground.h"
#include "table/linked_names.h"
#include "table/records_by_id.h"
#include "table/row_texts.h"
#include "table/stadium_columns.h"
#include "table/table_format.h"
#include "table/table_import.h"

namespace stadedit {

namespace {

// A line of a find: the stadium as the window shows it (no city below Id 1), then its clubs.
void ListFound(std::size_t index, const TStadiumRec& stadium, const TCityRec* city,
               std::string_view playing, std::ostream& out) {
    out << "record " << index << ", Id " << stadium.Id.get() << ": "
        << Utf8FromWindows1252(stadium.Name.view()) << "; "
        << (city != nullptr ? Utf8FromWindows1252(city->Name.view()) : "no city") << "; capacity "
        << stadium.Capacity.get() << "; " << (playing.empty() ? "no club" : "clubs: ") << playing
        << "\n";
}

// A club added to the list of its stadium's clubs: its name, and its short name where that
// differs.
void ListClub(const TClubRec& club, std::string& playing) {
    playing += (playing.empty() ? "" : ", ") + Utf8FromWindows1252(club.Name.view());
    if (club.ShortName.view() != club.Name.view()) {
        playing += " (" + Utf8FromWindows1252(club.ShortName.view()) + ")";
    }
}

bool EveryRecord(std::size_t, const unsigned char*) {
    return true;
}

}  // namespace

StadiumTable::StadiumTable(const std::string& folder) {
    Folder.Open(folder);
}

void StadiumTable::Export(std::ostream& out, TableFormat format) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto cities = Folder.ReadAllCities();
    ExportTable(out, format, kStadiumColumns, LinkedNames(cities, stadiums),
                WholeFile(RecordBytes(stadiums)), EveryRecord);
}

void StadiumTable::Export(std::ostream& out, const NameSearch& only, TableFormat format) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto found = only.stadiumsIn(stadiums, RecordsById(stadiums), clubPieces());
    const auto cities = Folder.ReadAllCities();
    ExportTable(out, format, kStadiumColumns, LinkedNames(cities, stadiums),
                WholeFile(RecordBytes(stadiums)), [&](std::size_t index, const unsigned char*) {
                    return std::binary_search(found.begin(), found.end(), index);
                });
}

// club.dat is read twice, a piece at a time, keeping only what the lines show: once for the
// stadiums found by their clubs' names, once for the clubs of the stadiums found.
std::size_t StadiumTable::Find(const NameSearch& text, std::ostream& out) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto cities = Folder.ReadAllCities();
    const RecordsById stadiumsById(stadiums);
    const RecordsById citiesById(cities);
    const auto found = text.stadiumsIn(stadiums, stadiumsById, clubPieces());
    constexpr std::uint32_t kNotFound = UINT32_MAX;
    std::vector<std::uint32_t> lineOf(stadiums.size(), kNotFound);
    for (std::uint32_t line = 0; line < found.size(); ++line) {
        lineOf[found[line]] = line;
    }
    std::vector<std::string> playing(found.size());
    Folder.ReadClubsInPieces([&](std::size_t, std::span<const TClubRec> clubs) {
        for (const TClubRec& club : clubs) {
            const TStadiumRec* ground = GroundOf(club, stadiumsById);
            if (const std::uint32_t line =
                    ground != nullptr ? lineOf[ground - stadiums.data()] : kNotFound;
                line != kNotFound) {
                ListClub(club, playing[line]);
            }
        }
    });
    for (std::size_t line = 0; line < found.size(); ++line) {
        const TStadiumRec& stadium = stadiums[found[line]];
        ListFound(found[line], stadium,
                  stadium.CityId.get() >= 1 ? citiesById.find(stadium.CityId.get()) : nullptr,
                  playing[line], out);
    }
    return found.size();
}

ClubPieces StadiumTable::clubPieces() {
    return [this](const auto& take) { Folder.ReadClubsInPieces(take); };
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
            return TableImport::Files{WholeFileRecords(RecordBytes(stadiums), sizeof(TStadiumRec)),
                                      cities, stadiums};
        },
        [&](RecordChanges changes, const std::function<bool()>& stopRequested) {
            Folder.WriteStadiums(std::move(changes), stopRequested);
        });
    wrote_ = import.wroteChanges();
    return status;
}

}  // namespace stadedit
