#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "datafiles/city_rec.h"
#include "datafiles/stadium_changes.h"
#include "datafiles/stadium_rec.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/problems.h"
#include "table/linked_ids.h"
#include "table/row_checks.h"
#include "table/table_columns.h"

namespace stadedit {

// Every row of a stadium table checked, as it is read, against the records as they are now;
// the rows without problems edit the records.
class StadiumRowChecks : public RowChecks {
public:
    // `marked`: a byte-order mark said that the table is Unicode, so its names are UTF-8.
    StadiumRowChecks(TableColumns columns, bool marked, std::span<TStadiumRec> stadiums,
                     std::span<const TCityRec> cities, Problems& problems, std::ostream& notes);

    // The records that the rows change, in the rows' order, as they were read: the stadiums
    // themselves hold them as the rows leave them.
    StadiumChanges& changed() { return changed_; }
    // The names of the records that the Ids of the changes are linked to.
    const LinkedIds& links() const { return links_; }

private:
    void checkRow() override;
    // The problems that only the whole table decides (see LinkedIds::failPending).
    void finishTable() override;
    // Name, Capacity, Seating and the flags, as the row asks for them.
    void takeFields(TStadiumRec& edited);
    void takeName(TStadiumRec& edited);
    void takeFlag(const std::optional<std::size_t>& at, std::string_view column,
                  unsigned char& flag);

    const TableColumns columns_;
    const std::span<TStadiumRec> stadiums_;
    LinkedIds links_;
    StadiumChanges changed_;
};

}  // namespace stadedit
