#include "table/unwritten_columns.h"

#include <algorithm>

#include "datafiles/windows1252.h"
#include "table/utf8.h"

namespace stadedit {

namespace {

bool Has(const std::vector<std::pair<std::string_view, std::size_t>>& columns,
         std::string_view name) {
    return std::any_of(columns.begin(), columns.end(),
                       [&](const auto& column) { return column.first == name; });
}

// A table saved as Windows-1252 holds its names in that code page; either way the same name.
bool SameText(std::string_view field, const std::string& utf8) {
    return field == utf8 || (!IsUtf8(field) && Utf8FromWindows1252(field) == utf8);
}

}  // namespace

UnwrittenColumns::UnwrittenColumns(std::vector<std::pair<std::string_view, std::size_t>> columns,
                                   std::span<const TCityRec> cities,
                                   std::span<const TStadiumRec> stadiums)
    : stadiums_(stadiums) {
    for (const auto& [name, field] : columns) {
        columns_.push_back({name, field});
    }
    if (Has(columns, "City") && !cities.empty()) {
        citiesById_.emplace(cities);
    }
    if (Has(columns, "Nearby") && !stadiums.empty()) {
        stadiumsById_.emplace(stadiums);
    }
}

void UnwrittenColumns::check(const std::vector<std::string>& fields, const TStadiumRec& exported) {
    for (auto& column : columns_) {
        if (!column.edited && column.field < fields.size() &&
            !SameText(fields[column.field], exportedText(column.name, exported))) {
            column.edited = true;
        }
    }
}

void UnwrittenColumns::renamed(std::uint32_t index, const decltype(TStadiumRec::Name)& exported) {
    if (stadiumsById_) {
        exportedNames_.emplace(index, exported);
    }
}

std::vector<std::string_view> UnwrittenColumns::edited() const {
    std::vector<std::string_view> names;
    for (const auto& column : columns_) {
        if (column.edited) {
            names.push_back(column.name);
        }
    }
    return names;
}

// As the export writes them (and the window shows them): no city below Id 1, "None" for a
// negative neighbour, an empty text for a record that is not there.
std::string UnwrittenColumns::exportedText(std::string_view column,
                                           const TStadiumRec& exported) const {
    if (column == "CityId") {
        return std::to_string(exported.CityId.get());
    }
    if (column == "NearbyId") {
        return std::to_string(exported.NearbyId.get());
    }
    if (column == "Heating") {
        return std::to_string(exported.Heating);
    }
    if (column == "Covered") {
        return std::to_string(exported.Covered);
    }
    if (column == "City") {
        const std::int32_t id = exported.CityId.get();
        const TCityRec* city = id >= 1 && citiesById_ ? citiesById_->find(id) : nullptr;
        return city == nullptr ? std::string() : Utf8FromWindows1252(city->Name.view());
    }
    return nearbyName(exported.NearbyId.get());
}

std::string UnwrittenColumns::nearbyName(std::int32_t id) const {
    if (id < 0) {
        return "None";
    }
    const TStadiumRec* nearby = id > 0 && stadiumsById_ ? stadiumsById_->find(id) : nullptr;
    if (nearby == nullptr) {
        return {};
    }
    const auto renamed = exportedNames_.find(static_cast<std::uint32_t>(nearby - stadiums_.data()));
    return Utf8FromWindows1252(renamed != exportedNames_.end() ? renamed->second.view()
                                                               : nearby->Name.view());
}

}  // namespace stadedit
