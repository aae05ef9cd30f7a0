#include "datafiles/club_rec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace stadedit {
namespace {

// The layout itself is fixed at compile time; this proves the fields read the right bytes
// of a record as it lies in club.dat.
TEST(ClubRec, ReadsItsFieldsFromTheirOffsetsInTheFile) {
    unsigned char bytes[581];
    std::memset(bytes, 0xCC, sizeof bytes);
    std::memcpy(bytes + 4, "Kelmarford Rovers\0", 18);
    std::memcpy(bytes + 56, "Kelmarford\0", 11);
    const unsigned char stadiumId[] = {0x39, 0x30, 0x00, 0x00};  // 12345 at odd offset 105
    std::memcpy(bytes + 105, stadiumId, 4);

    TClubRec club;
    std::memcpy(&club, bytes, sizeof club);
    EXPECT_EQ(club.Name.get(), "Kelmarford Rovers");
    EXPECT_EQ(club.ShortName.get(), "Kelmarford");
    EXPECT_EQ(club.StadiumId.get(), 12345);
}

}  // namespace
}  // namespace stadedit
