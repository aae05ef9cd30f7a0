#pragma once

#include <cstddef>
#include <cstdint>

namespace stadedit {

// The CRC-32 of zlib (and of Python's zlib.crc32), the Check column's fingerprint: the same
// on every platform, so that a table exported on one is checked on the other.
std::uint32_t Crc32(const void* bytes, std::size_t size);

}  // namespace stadedit
