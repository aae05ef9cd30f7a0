#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "datafiles/city_rec.h"
#include "datafiles/stadium_rec.h"
#include "table/records_by_id.h"

namespace stadedit {

// The columns of the export that the import does not write (CityId, City, NearbyId, Nearby). A row
// whose value in one differs from what the export wrote for its record holds an edit that will not
// reach the game: the user is told once per column, never left to find it missing in the game.
class UnwrittenColumns {
public:
    // `columns` as TableColumns::notWritten has them. `cities` is needed for a City column
    // only; `stadiums` are the records as read, which the rows then edit.
    UnwrittenColumns(std::vector<std::pair<std::string_view, std::size_t>> columns,
                     std::span<const TCityRec> cities, std::span<const TStadiumRec> stadiums);

    // `fields` of a row whose record was, as exported, `exported`.
    void check(const std::vector<std::string>& fields, const TStadiumRec& exported);
    // Record `index` was renamed by a row: other rows' Nearby holds its name as exported.
    void renamed(std::uint32_t index, const decltype(TStadiumRec::Name)& exported);
    // Record `index` changed since the export (its row was already done): its name as exported
    // is unknown, so a Nearby that names it otherwise than now holds no edit of the user's.
    void changedSinceExport(std::uint32_t index);
    // The columns that hold an edit, in the header's order.
    std::vector<std::string_view> edited() const;

private:
    struct Column {
        std::string_view name;
        std::size_t field;
        bool edited = false;
    };

    // The field's text as the export writes it, in UTF-8.
    std::string exportedText(std::string_view column, const TStadiumRec& exported) const;
    std::string nearbyName(std::int32_t id) const;
    std::optional<std::uint32_t> nearbyIndex(std::int32_t id) const;

    std::vector<Column> columns_;
    std::span<const TStadiumRec> stadiums_;
    std::optional<RecordsById<TCityRec>> citiesById_;
    std::optional<RecordsById<TStadiumRec>> stadiumsById_;
    std::unordered_map<std::uint32_t, decltype(TStadiumRec::Name)> exportedNames_;
    // The neighbours whose name a Nearby field did not match, judged once every row is read:
    // a later row may show that the neighbour changed since the export.
    std::vector<std::uint32_t> nearbyMismatches_;
    std::unordered_set<std::uint32_t> changedSinceExport_;
};

}  // namespace stadedit
