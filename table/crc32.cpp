#include "table/crc32.h"

#include <zlib.h>

namespace stadedit {

std::uint32_t Crc32(const void* bytes, std::size_t size) {
    return crc32(0L, static_cast<const Bytef*>(bytes), static_cast<uInt>(size));
}

}  // namespace stadedit
