#include "datafiles/large_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace stadedit {
namespace {

class LargePages : public ::testing::TestWithParam<std::size_t> {};

// Every byte asked for is there and is the buffer's own: two buffers side by side, each
// filled whole, keep what was written to them, whatever their sizes against a large page.
TEST_P(LargePages, HoldEveryByteAskedForApartFromTheirNeighbours) {
    const std::size_t bytes = GetParam();
    auto* first = static_cast<unsigned char*>(AllocateLargePages(bytes));
    auto* second = static_cast<unsigned char*>(AllocateLargePages(bytes));
    std::fill_n(first, bytes, 0xA5);
    std::fill_n(second, bytes, 0x5A);
    EXPECT_TRUE(std::all_of(first, first + bytes, [](unsigned char b) { return b == 0xA5; }));
    EXPECT_TRUE(std::all_of(second, second + bytes, [](unsigned char b) { return b == 0x5A; }));
    FreeLargePages(first, bytes);
    FreeLargePages(second, bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargePages,
                         ::testing::Values(1, (1u << 20) - 1, 1u << 20, (2u << 20) - 1, 2u << 20,
                                           (2u << 20) + 1, 5u << 20));

// Grown by parts, as a whole file is read, a vector keeps what it held.
TEST(LargePageVector, KeepsItsElementsAsItGrows) {
    LargePageVector<std::uint32_t> numbers;
    for (std::uint32_t i = 0; i < 1'000'000; ++i) {
        numbers.push_back(i);
    }
    for (std::uint32_t i = 0; i < numbers.size(); ++i) {
        ASSERT_EQ(numbers[i], i);
    }
}

}  // namespace
}  // namespace stadedit
