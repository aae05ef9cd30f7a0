#include "table/club_columns.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "datafiles/club_rec.h"

namespace stadedit {

namespace {

template <typename Field>
constexpr FieldBytes BytesOf(std::size_t offset) {
    return {static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(sizeof(Field))};
}

#define CLUB_FIELD(member) BytesOf<decltype(TClubRec::member)>(offsetof(TClubRec, member))

// As the export and the window's search by team take it, a club plays at any stadium with its
// StadiumId, 0 included: none is a negative Id.
constexpr std::array kLinks = {
    LinkDescription{"StadiumId", "Stadium", CLUB_FIELD(StadiumId), LinkedFile::kStadiums, -1, "",
                    true, true},
};

constexpr std::array kColumns = {
    ColumnDescription{"Record", Shows::kRecord},
    ColumnDescription{"Name", Shows::kShownName, CLUB_FIELD(Name)},
    ColumnDescription{"ShortName", Shows::kShownName, CLUB_FIELD(ShortName)},
    ColumnDescription{"StadiumId", Shows::kLinkId, CLUB_FIELD(StadiumId), 0},
    ColumnDescription{"Stadium", Shows::kLinkName, CLUB_FIELD(StadiumId), 0},
    ColumnDescription{"Check", Shows::kCheck},
};

#undef CLUB_FIELD

}  // namespace

const TableDescription kClubColumns{
    "club.dat", "club", "clubs table", "import-clubs", sizeof(TClubRec), kColumns, kLinks,
    // No column of the table writes a club's name.
    nullptr};

}  // namespace stadedit
