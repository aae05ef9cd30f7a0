#pragma once

#include <cstdint>
#include <string>

#include "datafiles/city_rec.h"
#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"

namespace stadedit::testing {

struct StadiumValues {
    std::int32_t id = 0;
    std::string name;
    std::int32_t cityId = 0;
    std::int32_t capacity = 0;
    std::int32_t seating = 0;
    std::int32_t nearbyId = -1;
    unsigned char covered = 0;
    unsigned char heating = 0;
};

// Records whose opaque bytes are non-zero and differ from record to record, so that a test
// sees any byte the editor loses or moves.
TStadiumRec MakeStadium(const StadiumValues& values);
TCityRec MakeCity(std::int32_t id, const std::string& name);
TClubRec MakeClub(const std::string& name, const std::string& shortName, std::int32_t stadiumId);

}  // namespace stadedit::testing
