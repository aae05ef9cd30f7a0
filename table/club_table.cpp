#include "table/club_table.h"

#include <numeric>
#include <vector>

#include "table/club_columns.h"
#include "table/clubs_by_stadium.h"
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
    const auto stadiums = Folder.ReadAllStadiums();
    const auto clubs = Folder.ReadAllClubs();
    std::vector<std::uint32_t> rows(clubs.size());
    std::iota(rows.begin(), rows.end(), 0);
    ExportTable(out, format, kClubColumns, RecordBytes(clubs), LinkedNames({}, stadiums), rows);
}

void ClubTable::Export(std::ostream& out, const NameSearch& only, TableFormat format) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto clubs = Folder.ReadAllClubs();
    const ClubsByStadium grounds(stadiums, RecordsById(stadiums), clubs);
    ExportTable(out, format, kClubColumns, RecordBytes(clubs), LinkedNames({}, stadiums),
               only.clubsIn(stadiums, clubs, grounds));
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
