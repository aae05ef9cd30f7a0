#include "table/crc32.h"

#include <isa-l/crc.h>

namespace stadedit {

// ISA-L's gzip CRC is zlib's, computed with the processor's carry-less multiply: zlib's own
// spends most of its time setting up for a buffer as short as a record, which made the
// check a fifth of an export of every stadium.
std::uint32_t Crc32(const void* bytes, std::size_t size) {
    return crc32_gzip_refl(0, static_cast<const unsigned char*>(bytes), size);
}

}  // namespace stadedit
