#include "table/fingerprint.h"

#include <gtest/gtest.h>

namespace stadedit {
namespace {

TEST(Fingerprint, IsTheCrc32OfTheRecordsBytesInHexadecimal) {
    TStadiumRec record{};
    // zlib.crc32(bytes(78)) in Python.
    EXPECT_EQ(Fingerprint(record), "408b50ea");
}

struct Check {
    std::string fingerprint;
    std::string read;
    bool same;
};

class Checks : public ::testing::TestWithParam<Check> {};

// A spreadsheet that took the check for a number shows it as one; any other difference is a
// record that changed.
TEST_P(Checks, MatchAsWrittenOrAsASpreadsheetShowsTheSameNumber) {
    EXPECT_EQ(IsFingerprint(GetParam().read, GetParam().fingerprint), GetParam().same)
        << GetParam().fingerprint << " read as " << GetParam().read;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Checks,
    ::testing::Values(Check{"8a827bf3", "8a827bf3", true}, Check{"8a827bf3", "8A827BF3", true},
                      Check{"00012345", "12345", true}, Check{"12345e67", "1.2345E+71", true},
                      Check{"123456e7", "1234560000000", true},
                      Check{"8a827bf3", "8a827bf4", false}, Check{"8a827bf3", "", false},
                      Check{"0a827bf3", "a827bf3", false}, Check{"00012345", "12346", false},
                      Check{"12345e67", "1.2346E+71", false}));

}  // namespace
}  // namespace stadedit
