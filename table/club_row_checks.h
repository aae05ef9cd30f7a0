#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "datafiles/club_changes.h"
#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"
#include "spreadsheet/problems.h"
#include "table/club_columns.h"
#include "table/linked_id.h"
#include "table/records_by_id.h"
#include "table/row_checks.h"

namespace stadedit {

// Every row of a clubs table checked, as it is read, against the clubs as they are now: a
// row moves its club to the stadium its StadiumId, or its Stadium name, asks for. Club names
// are shown, not written: an edit of one is refused, so that it is not lost without a word.
class ClubRowChecks : public RowChecks {
public:
    // `marked`: a byte-order mark said that the table is Unicode, so its names are UTF-8.
    ClubRowChecks(ClubColumns columns, bool marked, std::span<TClubRec> clubs,
                  std::span<const TStadiumRec> stadiums, Problems& problems, std::ostream& notes);

    // The clubs that the rows change, as they were read: the clubs themselves hold them as the
    // rows leave them.
    ClubChanges& changed() { return changed_; }
    // As the export writes it: the name of the first stadium with the Id, or an empty text.
    std::string stadiumName(std::int32_t id) const;

private:
    void checkRow() override;
    void keepName(const std::optional<std::size_t>& at, std::string_view column,
                  std::string_view stored);

    const ClubColumns columns_;
    const std::span<TClubRec> clubs_;
    const RecordsById<TStadiumRec> stadiumsById_;
    std::optional<LinkedId::IdsByName> stadiumIds_;
    LinkedId stadium_;
    ClubChanges changed_;
};

}  // namespace stadedit
