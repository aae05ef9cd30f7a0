/*
 * Finds where a clubs table's header has each exported column, with Record alone required, and
 * unpacks the positions into named fields.
 */
#include "table/club_columns.h"

#include <utility>

#include "table/table_columns.h"

namespace stadedit {

ClubColumns FindClubColumns(const std::vector<std::string>& header) {
    constexpr std::array<std::string_view, 1> kRequired = {"Record"};
    // ClubColumns is filled by position below, so its members must keep kExported's order: at[3]
    // is stadiumId.
    HeaderColumns found = FindHeaderColumns(header, ClubColumns::kExported, kRequired);
    // In the order of kExported.
    return {found.count,         found.at[0], found.at[1], found.at[2], found.at[3],
            found.at[4],         found.at[5], std::move(found.ignored),
            std::move(found.problems)};
}

}  // namespace stadedit
