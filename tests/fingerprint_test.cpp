#include "table/fingerprint.h"

#include <gtest/gtest.h>

namespace stadedit {
namespace {

// The values of zlib.crc32 in Python, which every platform's build must give alike: a table
// exported on one is imported on another.
TEST(Fingerprint, IsTheCrc32OfTheRecordsBytesInHexadecimal) {
    const auto recordOf = [](auto byteAt) {
        TStadiumRec record;
        auto* bytes = reinterpret_cast<unsigned char*>(&record);
        for (std::size_t i = 0; i < sizeof record; ++i) {
            bytes[i] = static_cast<unsigned char>(byteAt(i));
        }
        return record;
    };
    // bytes(78), bytes(range(78)), b"\xff" * 78
    EXPECT_EQ(Fingerprint(recordOf([](std::size_t) { return 0; })), "408b50ea");
    EXPECT_EQ(Fingerprint(recordOf([](std::size_t i) { return i; })), "6d8e75e5");
    EXPECT_EQ(Fingerprint(recordOf([](std::size_t) { return 0xFF; })), "1415a2f6");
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
