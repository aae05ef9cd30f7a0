#include "datafiles/int32_le.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

struct Case {
    std::array<unsigned char, 4> bytes;
    std::int32_t value;
};

class Int32LEEncodes : public ::testing::TestWithParam<Case> {};

TEST_P(Int32LEEncodes, LittleEndianTwosComplement) {
    Int32LE field{};
    field.set(GetParam().value);
    EXPECT_EQ(std::to_array(field.b), GetParam().bytes);

    Int32LE read{};
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), read.b);
    EXPECT_EQ(read.get(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, Int32LEEncodes,
                         ::testing::Values(Case{{0, 0, 0, 0}, 0}, Case{{0x2A, 0, 0, 0}, 42},
                                           Case{{0xFF, 0xFF, 0xFF, 0xFF}, -1},
                                           Case{{0xFB, 0xFF, 0xFF, 0xFF}, -5},
                                           Case{{0x78, 0x56, 0x34, 0x12}, 0x12345678},
                                           Case{{0xFF, 0xFF, 0xFF, 0x7F}, INT32_MAX},
                                           Case{{0x00, 0x00, 0x00, 0x80}, INT32_MIN}),
    [](const auto& info) { return CaseName(std::to_string(info.param.value)); });

}  // namespace
}  // namespace stadedit
