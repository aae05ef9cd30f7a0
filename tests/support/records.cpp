/*
 * Fills the whole record with a pattern made from a seed and then sets the named fields over it,
 * so the bytes no field covers keep the pattern; a text its field refuses throws.
 */
#include "tests/support/records.h"

#include <cstring>
#include <stdexcept>

namespace stadedit::testing {

namespace {

template <typename Record>
void FillWithPattern(Record& record, std::size_t seed) {
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof(Record); ++i) {
        // The cast keeps the low eight bits. Seed 0 starts 0xA5, 0xA2 (0xA5 ^ 7); seed 1 starts
        // 0xBA (0xA5 ^ 31), 0x83 (0xA5 ^ 38).
        bytes[i] = static_cast<unsigned char>(0xA5 ^ (seed * 31 + i * 7));
    }
}

template <std::size_t W>
void SetText(Text<W>& field, const std::string& text) {
    if (!field.set(text)) {
        throw std::invalid_argument("text too long for its field: " + text);
    }
}

}  // namespace

TStadiumRec MakeStadium(const StadiumValues& values) {
    TStadiumRec record;
    // The fill must come first: after the setters it would overwrite the values.
    FillWithPattern(record, static_cast<std::size_t>(values.id));
    record.Id.set(values.id);
    SetText(record.Name, values.name);
    record.CityId.set(values.cityId);
    record.Capacity.set(values.capacity);
    record.Seating.set(values.seating);
    record.NearbyId.set(values.nearbyId);
    record.Covered = values.covered;
    record.Heating = values.heating;
    return record;
}

TCityRec MakeCity(std::int32_t id, const std::string& name) {
    TCityRec record;
    FillWithPattern(record, static_cast<std::size_t>(id));
    record.Id.set(id);
    SetText(record.Name, name);
    return record;
}

TClubRec MakeClub(const std::string& name, const std::string& shortName, std::int32_t stadiumId) {
    TClubRec record;
    // No id is passed for a club, so the length of its name is the seed.
    FillWithPattern(record, name.size());
    SetText(record.Name, name);
    SetText(record.ShortName, shortName);
    record.StadiumId.set(stadiumId);
    return record;
}

}  // namespace stadedit::testing
