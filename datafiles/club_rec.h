#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "datafiles/int32_le.h"
#include "datafiles/text.h"

namespace stadedit {

// One record of club.dat, byte for byte. The window only reads it; the table tool writes
// StadiumId alone.
struct TClubRec {
    unsigned char Opaque0[4];
    Text<51> Name;
    unsigned char Opaque55[1];
    Text<26> ShortName;
    unsigned char Opaque82[23];
    Int32LE StadiumId;  // odd offset: the game packs its records with no alignment gaps
    unsigned char Opaque109[472];
};

static_assert(sizeof(TClubRec) == 581);
static_assert(offsetof(TClubRec, Name) == 4);
static_assert(offsetof(TClubRec, ShortName) == 56);
static_assert(offsetof(TClubRec, StadiumId) == 105);

// Where each field of a club record starts (see kStadiumFieldStarts).
inline constexpr std::array<std::uint16_t, 7> kClubFieldStarts = {0, 4, 55, 56, 82, 105, 109};

}  // namespace stadedit
