#pragma once

#include <cstdint>

namespace stadedit {

// A 32-bit two's-complement integer stored little-endian. Made of bytes so that it has
// alignment 1 and can sit at any offset of a record, as the game's files need (a club's
// StadiumId starts at offset 105).
struct Int32LE {
    unsigned char b[4];

    std::int32_t get() const {
        const std::uint32_t bits = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                   std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
        return static_cast<std::int32_t>(bits);
    }

    void set(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        b[0] = static_cast<unsigned char>(bits);
        b[1] = static_cast<unsigned char>(bits >> 8);
        b[2] = static_cast<unsigned char>(bits >> 16);
        b[3] = static_cast<unsigned char>(bits >> 24);
    }
};

static_assert(sizeof(Int32LE) == 4 && alignof(Int32LE) == 1);

}  // namespace stadedit
