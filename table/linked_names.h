#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datafiles/city_rec.h"
#include "datafiles/stadium_rec.h"
#include "table/records_by_id.h"
#include "table/table_description.h"

namespace stadedit {

// The records that a table's links name, as read: a city or a stadium by its Id, as the
// window's scans find the first record of an Id, and by its name. Names in Windows-1252.
class LinkedNames {
public:
    // The records outlive the names.
    LinkedNames(std::span<const TCityRec> cities, std::span<const TStadiumRec> stadiums);

    // The name of the first record with the Id; nothing when no record has it.
    std::optional<std::string_view> nameOf(LinkedFile file, std::int32_t id) const;
    // Where that record stands in its file.
    std::optional<std::uint32_t> indexOf(LinkedFile file, std::int32_t id) const;
    const TStadiumRec& stadiumAt(std::uint32_t index) const { return stadiums_[index]; }
    // The name a row shows for the link's Id, as the window shows it: none below the first
    // Id of a record, "None" for a neighbour's negative Id, nothing for an Id of no record.
    std::string_view shownName(const LinkDescription& link, std::int32_t id) const;
    // The Ids of the records whose name is exactly `name`, each once, in file order; only
    // when none has it, of those named as the window's title-casing makes it.
    std::vector<std::int32_t> idsNamed(LinkedFile file, std::string_view name);

    // The name of every record of the file, in file order, repeats included.
    std::vector<std::string_view> namesIn(LinkedFile file) const;

    static bool IsNone(const LinkDescription& link, std::int32_t id) {
        return link.noneId == 0 ? id < 1 : id < 0;
    }

private:
    using IdsByName = std::unordered_map<std::string, std::vector<std::int32_t>>;

    template <typename Record>
    static void AddNames(IdsByName& ids, std::span<const Record> records);

    std::span<const TCityRec> cities_;
    std::span<const TStadiumRec> stadiums_;
    RecordsById<TCityRec> citiesById_;
    RecordsById<TStadiumRec> stadiumsById_;
    // Built the first time a name is looked up: most imports look up none.
    std::optional<IdsByName> cityIds_;
    std::optional<IdsByName> stadiumIds_;
};

}  // namespace stadedit
