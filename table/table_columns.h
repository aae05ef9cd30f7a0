#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stadedit {

// Where a header holds the columns an export writes, for any table.
struct HeaderColumns {
    std::size_t count = 0;  // fields in the header
    // Each exported column's field, in the export's order.
    std::vector<std::optional<std::size_t>> at;
    // Columns the export does not write (a "Notes" column): read past, and said once.
    std::vector<std::string> ignored;
    // Why the header cannot be used: a column of ours twice, one that is almost ours, or one
    // that is `required` missing.
    std::vector<std::string> problems;
};

// Never ignores a column silently: "capacity" or " Capacity" is refused with what it
// resembles rather than read past, since the edits in it would be lost without a word.
HeaderColumns FindHeaderColumns(const std::vector<std::string>& header,
                                std::span<const std::string_view> exported,
                                std::span<const std::string_view> required);

// The columns of a stadium table's header, as the import reads them.
struct TableColumns {
    // Every column the export writes, in its order.
    static constexpr std::array<std::string_view, 12> kExported = {
        "Record", "Id",       "Name",   "Capacity", "Seating", "CityId",
        "City",   "NearbyId", "Nearby", "Heating",  "Covered", "Check"};

    std::size_t count = 0;  // fields in the header
    std::optional<std::size_t> record;
    std::optional<std::size_t> id;
    std::optional<std::size_t> name;
    std::optional<std::size_t> capacity;
    std::optional<std::size_t> seating;
    std::optional<std::size_t> cityId;
    std::optional<std::size_t> city;
    std::optional<std::size_t> nearbyId;
    std::optional<std::size_t> nearby;
    std::optional<std::size_t> heating;
    std::optional<std::size_t> covered;
    std::optional<std::size_t> check;
    // Columns the export does not write (a "Notes" column): read past, and said once.
    std::vector<std::string> ignored;
    // Why the header cannot be used: a column of ours twice, or one that is almost ours.
    std::vector<std::string> problems;
};

TableColumns FindColumns(const std::vector<std::string>& header);

// The separator of a table whose header line is `line`: of comma, semicolon and tab (what
// spreadsheets write in different locales), the one that splits it into the most of the
// `columns` the export writes.
char SeparatorOf(std::string_view line, std::span<const std::string_view> columns);

}  // namespace stadedit
