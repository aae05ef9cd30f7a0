#include "tests/support/forged_crc.h"

#include <cstring>
#include <utility>

#include "table/crc32.h"

namespace stadedit::testing {

// CRC-32 is linear in the bits of its input: the effect of each of the 32 bits on the CRC is
// measured, and the bits that together make the wanted change are found by elimination.
void ForgeCrc(TStadiumRec& record, std::uint32_t crc) {
    const auto crcWith = [&](std::uint32_t bits) {
        std::memcpy(record.Opaque68, &bits, sizeof bits);
        return Crc32(&record, sizeof record);
    };
    const std::uint32_t base = crcWith(0);
    std::uint32_t effect[32];
    std::uint32_t cause[32];
    for (int bit = 0; bit < 32; ++bit) {
        effect[bit] = crcWith(std::uint32_t{1} << bit) ^ base;
        cause[bit] = std::uint32_t{1} << bit;
    }
    std::uint32_t want = crc ^ base;
    std::uint32_t bits = 0;
    for (int row = 0, pivot = 31; pivot >= 0; --pivot) {
        int found = row;
        while (found < 32 && !(effect[found] >> pivot & 1)) {
            ++found;
        }
        if (found == 32) {
            continue;
        }
        std::swap(effect[row], effect[found]);
        std::swap(cause[row], cause[found]);
        for (int other = 0; other < 32; ++other) {
            if (other != row && (effect[other] >> pivot & 1)) {
                effect[other] ^= effect[row];
                cause[other] ^= cause[row];
            }
        }
        if (want >> pivot & 1) {
            want ^= effect[row];
            bits ^= cause[row];
        }
        ++row;
    }
    crcWith(bits);
}

}  // namespace stadedit::testing
