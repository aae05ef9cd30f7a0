#include "table/club_table.h"

#include <array>
#include <span>
#include <vector>

#include "table/club_columns.h"
#include "table/linked_names.h"
#include "table/records_by_id.h"
#include "table/row_texts.h"
#include "table/stadium_columns.h"
#include "table/table_format.h"

namespace stadedit {

ClubTable::ClubTable(const std::string& folder) {
    Folder.Open(folder);
}

void ClubTable::Export(std::ostream& out, TableFormat format) {
    Export(out, format, [](const TClubRec&, const RecordsById<TStadiumRec>&) { return true; });
}

void ClubTable::Export(std::ostream& out, const NameSearch& only, TableFormat format) {
    Export(out, format, [&](const TClubRec& club, const RecordsById<TStadiumRec>& stadiums) {
        return only.findsClub(club, stadiums);
    });
}

// club.dat a piece at a time, and each piece's rows written before the next is read: the
// export holds the stadiums and one piece of the clubs, whatever the size of club.dat.
void ClubTable::Export(std::ostream& out, TableFormat format, const HasClubRow& hasRow) {
    const auto stadiums = Folder.ReadAllStadiums();
    const RecordsById stadiumsById(stadiums);
    ExportTable(
        out, format, kClubColumns, LinkedNames({}, stadiums),
        [&](const auto& take) {
            Folder.ReadClubsInPieces([&](std::size_t first, std::span<const TClubRec> clubs) {
                take(first, RecordBytes(clubs));
            });
        },
        // The bytes are those of the piece's TClubRecs, given back as the records they are.
        [&](std::size_t, const unsigned char* record) {
            return hasRow(*reinterpret_cast<const TClubRec*>(record), stadiumsById);
        });
}

// club.dat is not read whole: each row's club is read when the row is checked, so that the
// import holds the stadiums and the clubs it changes, whatever the size of club.dat.
int ClubTable::Import(std::istream& table, const ImportOptions& options, std::ostream& out,
                      std::ostream& problems) {
    TableImport import(options, out, problems);
    std::vector<TStadiumRec> stadiums;
    // Read a few dozen at a time from the first club a row names, since a table's rows come
    // mostly in file order. A row's checks ask for its club several times and are given the
    // same bytes each time: they judge it by one reading.
    std::array<TClubRec, 64> read;
    std::size_t readFrom = 0;
    std::size_t readCount = 0;
    const auto clubAt = [&](std::size_t index) {
        if (index < readFrom || index >= readFrom + readCount) {
            readCount = Folder.ReadClubsFrom(index, read);
            readFrom = index;
        }
        return reinterpret_cast<const unsigned char*>(&read[index - readFrom]);
    };
    const int status = import.run(
        kClubColumns, kStadiumColumns, Folder, table,
        [&] {
            const std::size_t clubs = Folder.OpenClubs();
            stadiums = Folder.ReadAllStadiums();
            return TableImport::Files{{clubs, clubAt}, {}, stadiums};
        },
        [&](RecordChanges changes, const std::function<bool()>& stopRequested) {
            Folder.WriteClubs(std::move(changes), stopRequested);
        });
    wrote_ = import.wroteChanges();
    return status;
}

}  // namespace stadedit
