#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "datafiles/int32_le.h"
#include "datafiles/text.h"

namespace stadedit {

// One record of stadium.dat, byte for byte. The editor rewrites whole records, so the bytes
// it does not understand (the opaque ones) must live here too and come back unchanged.
struct TStadiumRec {
    Int32LE Id;
    Text<51> Name;
    unsigned char Opaque55[1];
    Int32LE CityId;  // below 1: the stadium has no city to look up
    Int32LE Capacity;
    Int32LE Seating;
    unsigned char Opaque68[4];
    Int32LE NearbyId;       // negative: no nearby stadium
    unsigned char Covered;  // flag byte: any value but 0 means yes
    unsigned char Heating;  // flag byte
};

static_assert(sizeof(TStadiumRec) == 78);
static_assert(offsetof(TStadiumRec, Name) == 4);
static_assert(offsetof(TStadiumRec, CityId) == 56);
static_assert(offsetof(TStadiumRec, Capacity) == 60);
static_assert(offsetof(TStadiumRec, Seating) == 64);
static_assert(offsetof(TStadiumRec, NearbyId) == 72);
static_assert(offsetof(TStadiumRec, Covered) == 76);
static_assert(offsetof(TStadiumRec, Heating) == 77);

// Where each field of a stadium record starts, the opaque runs among them: a write changes
// whole fields only, so that a byte the game wrote beside them meanwhile is kept.
inline constexpr std::array<std::uint16_t, 10> kStadiumFieldStarts = {0,  4,  55, 56, 60,
                                                                      64, 68, 72, 76, 77};

}  // namespace stadedit
