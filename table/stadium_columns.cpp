#include "table/stadium_columns.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "datafiles/stadium_rec.h"
#include "editor/stadium_name.h"

namespace stadedit {

namespace {

template <typename Field>
constexpr FieldBytes BytesOf(std::size_t offset) {
    return {static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(sizeof(Field))};
}

#define STADIUM_FIELD(member) \
    BytesOf<decltype(TStadiumRec::member)>(offsetof(TStadiumRec, member))

constexpr std::array kLinks = {
    LinkDescription{"CityId", "City", STADIUM_FIELD(CityId), LinkedFile::kCities, 0, "", true,
                    true},
    LinkDescription{"NearbyId", "Nearby", STADIUM_FIELD(NearbyId), LinkedFile::kStadiums, -1,
                    "None", false, false},
};

constexpr std::array kColumns = {
    ColumnDescription{"Record", Shows::kRecord},
    ColumnDescription{"Id", Shows::kId, STADIUM_FIELD(Id)},
    ColumnDescription{"Name", Shows::kName, STADIUM_FIELD(Name)},
    ColumnDescription{"Capacity", Shows::kNumber, STADIUM_FIELD(Capacity)},
    ColumnDescription{"Seating", Shows::kNumber, STADIUM_FIELD(Seating)},
    ColumnDescription{"CityId", Shows::kLinkId, STADIUM_FIELD(CityId), 0},
    ColumnDescription{"City", Shows::kLinkName, STADIUM_FIELD(CityId), 0},
    ColumnDescription{"NearbyId", Shows::kLinkId, STADIUM_FIELD(NearbyId), 1},
    ColumnDescription{"Nearby", Shows::kLinkName, STADIUM_FIELD(NearbyId), 1},
    ColumnDescription{"Heating", Shows::kFlag, STADIUM_FIELD(Heating)},
    ColumnDescription{"Covered", Shows::kFlag, STADIUM_FIELD(Covered)},
    ColumnDescription{"Check", Shows::kCheck},
};

#undef STADIUM_FIELD

void TakeName(unsigned char* record, std::string_view name) {
    TStadiumRec stadium;
    std::memcpy(&stadium, record, sizeof stadium);
    TakeStadiumName(stadium, name);
    std::memcpy(record, &stadium, sizeof stadium);
}

}  // namespace

const TableDescription kStadiumColumns{
    "stadium.dat", "stadium", "stadium table", "import", sizeof(TStadiumRec),
    kColumns,      kLinks,    TakeName};

}  // namespace stadedit
