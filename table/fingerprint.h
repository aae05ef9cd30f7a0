#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "datafiles/stadium_rec.h"

namespace stadedit {

// The Check of a record as the export writes it: the CRC-32 of its 78 bytes, eight
// hexadecimal digits. It tells an import whether the record is still as it was exported.
std::string Fingerprint(const TStadiumRec& record);
constexpr std::size_t kFingerprintDigits = 8;
// The same, written at `out`; returns its end.
char* WriteFingerprint(const TStadiumRec& record, char* out);

// Whether a Check read back is `fingerprint`: as written, in either case, or as a spreadsheet
// shows it after taking it for a number ("00012345" as "12345", "12345E67" as "1.2345E+71").
// Those forms are compared, not refused: about one record in 130 has such a check, and
// refusing them would leave a table saved without care unusable for good.
bool IsFingerprint(std::string_view check, std::string_view fingerprint);

}  // namespace stadedit
