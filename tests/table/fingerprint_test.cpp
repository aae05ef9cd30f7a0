#include "table/fingerprint.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "table/crc32.h"
#include "tests/support/case_name.h"
#include "tests/support/forged_crc.h"
#include "tests/support/record_check.h"

namespace stadedit {
namespace {

using testing::CaseName;

TStadiumRec RecordOf(unsigned char (*byteAt)(std::size_t)) {
    TStadiumRec record;
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i) {
        bytes[i] = byteAt(i);
    }
    return record;
}

// The values of zlib.crc32 in Python, which every platform's build must give alike: a table
// exported on one is imported on another.
TEST(Crc32, IsZlibsOnEveryPlatform) {
    // bytes(78), bytes(range(78)), b"\xff" * 78
    const auto crcOf = [](unsigned char (*byteAt)(std::size_t)) {
        const TStadiumRec record = RecordOf(byteAt);
        return Crc32(&record, sizeof record);
    };
    EXPECT_EQ(crcOf([](std::size_t) -> unsigned char { return 0; }), 0x408b50eau);
    EXPECT_EQ(crcOf([](std::size_t i) { return static_cast<unsigned char>(i); }), 0x6d8e75e5u);
    EXPECT_EQ(crcOf([](std::size_t) -> unsigned char { return 0xFF; }), 0x1415a2f6u);
}

// A row's Check: the record's CRC-32, then that of the names the row shows, each ended by a
// zero byte so that where one name ends and the next begins counts too (Python's zlib.crc32 of
// b"Ashbury\0None\0").
TEST(RowCheck, IsALetterTheRecordsCrc32AndItsShownNamesCrc32) {
    const std::array<unsigned char, 78> zeros{};
    const std::array<std::string_view, 2> names = {"Ashbury", "None"};
    const RowCheck check = RowCheckOf(zeros, names);
    char text[kRowCheckBytes];
    EXPECT_EQ(std::string(text, WriteRowCheck(check, text)), "m408b50eaf04a03a2");
    EXPECT_EQ(ReadRowCheck("m408b50eaf04a03a2"), check);
    const std::array<std::string_view, 2> split = {"Ashbur", "yNone"};
    EXPECT_NE(RowCheckOf(zeros, split), check);
    // Only the export's own form: no other letter, case, length or the record's check alone.
    for (const std::string_view other :
         {"k408b50ea6c2c3a5c", "m408B50EAF04A03A2", "m408b50eaf04a03a", "m408b50eaf04a03a20",
          "k408b50ea", "m408b50eaf04a03ag"}) {
        EXPECT_EQ(ReadRowCheck(other), std::nullopt) << other;
    }
}

TStadiumRec RecordWithCrc(std::uint32_t crc) {
    TStadiumRec record = RecordOf([](std::size_t i) { return static_cast<unsigned char>(i * 5); });
    testing::ForgeCrc(record, crc);
    return record;
}

struct Check {
    std::uint32_t crc;
    std::string read;
    CheckMatch match;
};

class Checks : public ::testing::TestWithParam<Check> {};

// A check in the export's form, or in the bare digits of earlier exports, is compared as
// written; only the forms a spreadsheet makes of bare digits are read as numbers, digit for
// digit; any other difference is a record that changed.
TEST_P(Checks, MatchAsWrittenOrAsTheNumberASpreadsheetMadeOfThem) {
    const TStadiumRec record = RecordWithCrc(GetParam().crc);
    ASSERT_EQ(Crc32(&record, sizeof record), GetParam().crc);
    const std::span bytes(reinterpret_cast<const unsigned char*>(&record), sizeof record);
    EXPECT_EQ(CompareCheck(GetParam().read, bytes), GetParam().match)
        << testing::RecordCheck(record) << " read as " << GetParam().read;
}

using enum CheckMatch;

INSTANTIATE_TEST_SUITE_P(
    Cases, Checks,
    ::testing::Values(
        // As the export writes it, and as earlier exports wrote it.
        Check{0x8a827bf3, "k8a827bf3", kSame}, Check{0x8a827bf3, "8a827bf3", kSame},
        Check{0x8a827bf3, "8A827BF3", kSame}, Check{0x8a827bf3, "k8a827bf4", kOther},
        Check{0x8a827bf3, "8a827bf4", kOther}, Check{0x1234e123, "k1234e123", kSame},
        // What spreadsheets make of bare digits that read as numbers.
        Check{0x00012345, "12345", kSame}, Check{0x01234567, "1234567", kSame},
        Check{0x12345e67, "1.2345E+71", kSame}, Check{0x1234e123, "1.234e+126", kSame},
        Check{0x142e3266, "1.42E+3268", kSame}, Check{0x123456e7, "1234560000000", kSame},
        Check{0x0000e000, "0", kSame}, Check{0x00000000, "0", kSame},
        // Another number, or a number the record's digits cannot be.
        Check{0x00012345, "12346", kOther}, Check{0x12345e67, "1.2346E+71", kOther},
        Check{0x8a827bf3, "12345", kOther}, Check{0x1234e123, "0", kOther},
        // The same number written two ways is compared as written while it is in the export's
        // form: an untouched "1200e123" is not "120e0124", nor "0000e000" "00000000".
        Check{0x120e0124, "1200e123", kOther}, Check{0x00000000, "0000e000", kOther},
        // Rounded: cannot tell.
        Check{0x1234e123, "1.23E+126", kRounded}, Check{0x1702e6, "1.70E+09", kRounded},
        Check{0x1299e123, "1.3E+126", kRounded},
        Check{0x142e3266, "1.79769313486232E+308", kRounded},
        // No check at all.
        Check{0x8a827bf3, "", kUnreadable}, Check{0x8a827bf3, "k8a827b", kUnreadable},
        Check{0x8a827bf3, "8a827b", kUnreadable}, Check{0x12345e67, "1.2345E+", kUnreadable}),
    [](const auto& info) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", info.param.crc);
        return CaseName(info.param.read + " for " + crc);
    });

}  // namespace
}  // namespace stadedit
