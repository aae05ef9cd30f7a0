#pragma once

#include <cstdint>
#include <string>

#include "table/crc32.h"

// The Check of a record alone that earlier versions of the export wrote ("k" and the CRC-32 of
// its bytes in eight hexadecimal digits), for the tables of theirs that the import still reads.
namespace stadedit::testing {

template <typename Record>
std::string RecordCheck(const Record& record) {
    const std::uint32_t crc = Crc32(&record, sizeof record);
    std::string check = "k";
    for (int digit = 7; digit >= 0; --digit) {
        check += "0123456789abcdef"[crc >> (4 * digit) & 0xF];
    }
    return check;
}

}  // namespace stadedit::testing
