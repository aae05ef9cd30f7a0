#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "datafiles/city_rec.h"
#include "datafiles/stadium_rec.h"
#include "table/linked_id.h"
#include "table/records_by_id.h"
#include "table/table_columns.h"

namespace stadedit {

// A stadium's CityId and NearbyId as a row asks for them (see LinkedId): none is a CityId
// below 1, a negative NearbyId or a Nearby of None, and a stadium is never its own neighbour.
// A Nearby is never looked up by name: run again after a rename, a table holds a neighbour's
// old name, which may be another stadium's by then.
class LinkedIds {
public:
    using Fail = LinkedId::Fail;

    // `stadiums` are the records as read, which the rows then edit.
    LinkedIds(const TableColumns& columns, std::span<const TCityRec> cities,
              std::span<const TStadiumRec> stadiums);

    // The same for a row on `line`, told once the whole table is read.
    using FailOn = std::function<void(std::size_t line, std::string message, std::string_view value,
                                      std::string column, std::string kind)>;

    // `fields` of the row on `line` whose record was, as exported, `exported`: the Ids it asks
    // for put in `edited`, or `fail` told why not.
    void apply(const std::vector<std::string>& fields, std::size_t line,
               const TStadiumRec& exported, TStadiumRec& edited, const Fail& fail);
    // Record `index` was renamed by a row: other rows' Nearby holds its name as exported.
    void renamed(std::uint32_t index, const decltype(TStadiumRec::Name)& exported);
    // Record `index` had changed since the export, to what its row on `line` asks (a row
    // already done): its name as exported may be gone from the file, and nothing of the row is
    // written, so its own Nearby is not judged.
    void changedSinceExport(std::uint32_t index, std::size_t line);
    // Whether the row asks for the city and the neighbour that `stored` has (see
    // LinkedId::asksFor).
    bool asksFor(const std::vector<std::string>& fields, const TStadiumRec& stored) const;
    // A Nearby that is not its neighbour's name, where the neighbour may have been renamed by
    // an import run before (its own row already done, before or after it): known only once
    // every row is read. Tells `fail` those whose neighbour was not.
    void failPending(const FailOn& fail) const;

    // As the window shows them: no city below Id 1, "None" for a negative neighbour, an empty
    // text for a record that is not there. In UTF-8, with names as they are now.
    std::string cityName(std::int32_t id) const;
    std::string nearbyName(std::int32_t id) const;

private:
    std::optional<std::string> exportedStadiumName(std::int32_t id) const;

    LinkedId city_;
    LinkedId nearby_;
    std::span<const TStadiumRec> stadiums_;
    RecordsById<TCityRec> citiesById_;
    RecordsById<TStadiumRec> stadiumsById_;
    std::optional<LinkedId::IdsByName> cityIds_;
    std::unordered_map<std::uint32_t, decltype(TStadiumRec::Name)> exportedNames_;
    struct Pending {
        std::size_t line;
        std::uint32_t neighbour;
        std::string message;
        std::string value;
        std::string kind;
    };
    std::vector<Pending> pending_;
    std::unordered_set<std::uint32_t> changedSinceExport_;
};

}  // namespace stadedit
