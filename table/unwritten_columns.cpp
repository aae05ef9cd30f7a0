/*
 * Finds edits in columns the import leaves unwritten, by rebuilding the text the export would have
 * written and comparing each row's field with it. Most differences mark their column at once, but
 * a Nearby that differs from a neighbour's name is only noted, because a later row may explain it.
 * The caller therefore reports renames and changed records while the rows are read, and asks
 * edited() after the last one.
 */
#include "table/unwritten_columns.h"

#include <algorithm>

#include "datafiles/windows1252.h"
#include "table/spreadsheet_conversion.h"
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
    // Only a field that is not valid UTF-8 is decoded as Windows-1252: "Köln" with the single byte
    // F6 is decoded, while valid UTF-8 must match as it stands.
    return field == utf8 || (!IsUtf8(field) && Utf8FromWindows1252(field) == utf8);
}

}  // namespace

// The lookups by Id are built only for a column that needs them and from records that exist; an
// empty optional later reads as "no such record". `stadiums_` is a view, so the caller's array
// must outlive this object.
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

// A field that a spreadsheet converted by itself (a Nearby "0711" read as the number 711) holds
// no edit of the user's either.
void UnwrittenColumns::check(const std::vector<std::string>& fields, const TStadiumRec& exported) {
    for (auto& column : columns_) {
        // One edit is enough to name a column, and a row may be shorter than the header.
        if (column.edited || column.field >= fields.size()) {
            continue;
        }
        const std::string& field = fields[column.field];
        const std::string text = exportedText(column.name, exported);
        if (SameText(field, text) || SpreadsheetConversion(text, field)) {
            continue;
        }
        // Without a neighbour's record (an Id of 0 or below, or one not found) no later row can
        // explain the difference, so the column is marked at once.
        const auto neighbour =
            column.name == "Nearby" ? nearbyIndex(exported.NearbyId.get()) : std::nullopt;
        if (neighbour) {
            nearbyMismatches_.push_back(*neighbour);
        } else {
            column.edited = true;
        }
    }
}

void UnwrittenColumns::changedSinceExport(std::uint32_t index) {
    if (stadiumsById_) {
        changedSinceExport_.insert(index);
    }
}

// Must be called before later rows are checked, since nearbyName prefers the name kept here to the
// record's present one. A second call for the same index keeps the first name.
void UnwrittenColumns::renamed(std::uint32_t index, const decltype(TStadiumRec::Name)& exported) {
    if (stadiumsById_) {
        exportedNames_.emplace(index, exported);
    }
}

std::vector<std::string_view> UnwrittenColumns::edited() const {
    // One mismatch whose neighbour did not change since the export is enough to make Nearby
    // edited.
    const bool nearbyEdited =
        std::any_of(nearbyMismatches_.begin(), nearbyMismatches_.end(),
                    [&](std::uint32_t index) { return !changedSinceExport_.contains(index); });
    std::vector<std::string_view> names;
    for (const auto& column : columns_) {
        if (column.edited || (column.name == "Nearby" && nearbyEdited)) {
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
    if (column == "City") {
        const std::int32_t id = exported.CityId.get();
        const TCityRec* city = id >= 1 && citiesById_ ? citiesById_->find(id) : nullptr;
        return city == nullptr ? std::string() : Utf8FromWindows1252(city->Name.view());
    }
    // Any other column name is taken for Nearby.
    return nearbyName(exported.NearbyId.get());
}

std::optional<std::uint32_t> UnwrittenColumns::nearbyIndex(std::int32_t id) const {
    const TStadiumRec* nearby = id > 0 && stadiumsById_ ? stadiumsById_->find(id) : nullptr;
    if (nearby == nullptr) {
        return std::nullopt;
    }
    // The position in `stadiums_` is the key shared with renamed() and changedSinceExport(), so
    // their callers must count in the same array.
    return static_cast<std::uint32_t>(nearby - stadiums_.data());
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
