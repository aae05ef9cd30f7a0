#pragma once

#include <cstdint>

#include "datafiles/stadium_rec.h"

namespace stadedit::testing {

// Sets the four bytes at offset 68, which no column of the table shows, so that the record's
// CRC-32 is `crc`: a check of any form a test needs, on a record that is otherwise as made.
void ForgeCrc(TStadiumRec& record, std::uint32_t crc);

}  // namespace stadedit::testing
