#include "table/club_table.h"

#include <span>
#include <vector>

#include "table/club_columns.h"
#include "table/linked_names.h"
#include "table/records_by_id.h"
#include "table/row_texts.h"
#include "table/table_format.h"
#include "table/stadium_columns.h"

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

int ClubTable::Import(std::istream& table, const ImportOptions& options, std::ostream& out,
                      std::ostream& problems) {
    TableImport import(options, out, problems);
    std::vector<TClubRec> clubs;
    std::vector<TStadiumRec> stadiums;
    const int status = import.run(
        kClubColumns, kStadiumColumns, Folder, table,
        [&] {
            clubs = Folder.ReadAllClubs();
            stadiums = Folder.ReadAllStadiums();
            return TableImport::Files{RecordBytes(clubs), {}, stadiums};
        },
        [&](const RecordChanges& changes, const std::function<bool()>& stopRequested) {
            Folder.WriteClubs(clubs, changes, stopRequested);
        });
    wrote_ = import.wroteChanges();
    return status;
}

}  // namespace stadedit
