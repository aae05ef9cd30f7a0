#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stadedit {

// The columns of a clubs table's header, as the import reads them.
struct ClubColumns {
    // Every column the export writes, in its order.
    static constexpr std::array<std::string_view, 6> kExported = {
        "Record", "Name", "ShortName", "StadiumId", "Stadium", "Check"};

    std::size_t count = 0;  // fields in the header
    std::optional<std::size_t> record;
    std::optional<std::size_t> name;
    std::optional<std::size_t> shortName;
    std::optional<std::size_t> stadiumId;
    std::optional<std::size_t> stadium;
    std::optional<std::size_t> check;
    std::vector<std::string> ignored;
    std::vector<std::string> problems;
};

// As FindColumns does for a stadium table; a clubs table needs its Record column.
ClubColumns FindClubColumns(const std::vector<std::string>& header);

}  // namespace stadedit
