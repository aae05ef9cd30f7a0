#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/city_rec.h"
#include "datafiles/large_pages.h"
#include "datafiles/stadium_changes.h"
#include "datafiles/stadium_rec.h"
#include "table/csv.h"
#include "table/linked_ids.h"
#include "table/problems.h"
#include "table/table_columns.h"

namespace stadedit {

// Every row of a table checked, as it is read, against the records as they are now; the rows
// without problems edit the records.
class RowChecks {
public:
    // `marked`: a byte-order mark said that the table is Unicode, so its names are UTF-8.
    RowChecks(TableColumns columns, bool marked, std::span<TStadiumRec> stadiums,
              std::span<const TCityRec> cities, Problems& problems, std::ostream& notes);

    void check(const CsvRow& row);

    // The records that the rows change, in the rows' order, as they were read: the stadiums
    // themselves hold them as the rows leave them.
    StadiumChanges& changed() { return changed_; }
    std::size_t alreadyDone() const { return alreadyDone_; }
    // Once every row is checked: the problems that only the whole table decides (see
    // LinkedIds::failPending).
    void finish();
    // The names of the records that the Ids of the changes are linked to.
    const LinkedIds& links() const { return links_; }

private:
    struct RowProblem {
        std::size_t line;
        std::string message;
        std::string value;
        Problems::Kind kind;
    };

    // The encoding of the table's names, the line that decided it (0: the mark) and its name.
    struct Encoding {
        bool utf8;
        std::size_t line;
        std::string name;
        bool toldFirst = false;
    };

    void fail(std::string message, std::string_view value, Problems::Kind kind);
    void failOn(std::size_t line, std::string message, std::string_view value, Problems::Kind kind);
    std::string_view field(const std::optional<std::size_t>& column) const;
    std::optional<std::size_t> recordOfRow();
    void checkRow();
    void apply(const TStadiumRec& stored, TStadiumRec& edited);
    std::optional<std::int32_t> number(const std::optional<std::size_t>& at,
                                       std::string_view column);
    void takeName(TStadiumRec& edited);
    void takeFlag(const std::optional<std::size_t>& at, std::string_view column,
                  unsigned char& flag);
    std::optional<std::string> nameText(std::string_view raw);

    const TableColumns columns_;
    const std::span<TStadiumRec> stadiums_;
    LinkedIds links_;
    Problems& problems_;
    std::ostream& notes_;
    std::optional<Encoding> encoding_;
    // 0: on no line yet. Four bytes a record: a table has at most twice as many lines as
    // stadium.dat has records (see ReadTable), and stadium.dat would be 160 GB before a line's
    // number took more.
    LargePageVector<std::uint32_t> lineOfRecord_;
    StadiumChanges changed_;
    std::size_t alreadyDone_ = 0;
    const CsvRow* row_ = nullptr;
    std::vector<RowProblem> rowProblems_;
};

}  // namespace stadedit
