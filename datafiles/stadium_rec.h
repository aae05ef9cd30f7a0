#pragma once

#include <cstddef>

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

}  // namespace stadedit
