#pragma once

#include <cstdint>
#include <string>

namespace stadedit {

// What a written sample folder holds, for the tests and benchmarks that search it.
struct SampleDataSummary {
    std::int32_t stadiums = 0;
    std::int32_t cities = 0;
    std::int32_t clubs = 0;
    std::string lastStadiumName;
    std::string lastClubName;
};

// Writes stadium.dat, city.dat and club.dat of invented, consistent data into `folder`
// (created if missing). The same size always gives the same bytes. Besides ordinary records
// it holds the cases the editor must get right: Windows-1252 letters, a 51-byte name with no
// NUL, leftover bytes behind a NUL, two stadiums of one name, a stadium that is its own
// neighbour, negative NearbyIds, a CityId of 0, flag bytes 0, 1 and 255, and clubs whose
// short name differs from the full one.
SampleDataSummary WriteSampleDataFolder(const std::string& folder, std::int32_t stadiums);

// The fewest stadiums a sample folder holds, so that every special case has its record.
inline constexpr std::int32_t kMinimumSampleStadiums = 10;

}  // namespace stadedit
