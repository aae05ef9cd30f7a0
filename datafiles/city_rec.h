#pragma once

#include <cstddef>

#include "datafiles/int32_le.h"
#include "datafiles/text.h"

namespace stadedit {

// One record of city.dat, byte for byte; the editor only reads it.
struct TCityRec {
    Int32LE Id;
    Text<26> Name;
    unsigned char Opaque30[26];
};

static_assert(sizeof(TCityRec) == 56);
static_assert(offsetof(TCityRec, Name) == 4);

}  // namespace stadedit
