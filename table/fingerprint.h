#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"

namespace stadedit {

// The Check of a record as the export writes it: "k" and the CRC-32 of its 78 bytes in eight
// hexadecimal digits. The letter, which is no hexadecimal digit, keeps every spreadsheet from
// reading it as a number, a date, a truth value or a formula. It tells an import whether the
// record is still as it was exported.
std::string Fingerprint(const TStadiumRec& record);
constexpr std::size_t kFingerprintBytes = 9;
// The same, written at `out`; returns its end.
char* WriteFingerprint(const TStadiumRec& record, char* out);
// A club's Check: the CRC-32 of its 581 bytes, in the same form.
char* WriteFingerprint(const TClubRec& record, char* out);

enum class CheckMatch {
    kSame,        // the record is as it was exported
    kOther,       // the record has changed since
    kRounded,     // a spreadsheet rounded the check: it cannot tell either way
    kUnreadable,  // no check the export wrote, nor a spreadsheet's form of one
};

// The Check of a row as the export writes it now: "m", then the CRC-32 of its record's bytes
// and the CRC-32 of the names the row shows from other records (a stadium's City and Nearby,
// a club's Stadium), each in eight hexadecimal digits. It covers everything the row shows,
// so that a row whose Check still matches shows what it showed when exported, and its edits
// are exactly the columns whose text differs; the two halves tell the record's own change
// from a rename of a record it shows. Its letter tells it from the forms above, which
// covered the record alone.
constexpr std::size_t kRowCheckBytes = 17;
struct RowCheck {
    std::uint32_t record;
    std::uint32_t names;
    bool operator==(const RowCheck&) const = default;
};
RowCheck RowCheckOf(std::span<const unsigned char> record,
                    std::span<const std::string_view> linkedNames);
// Its two halves.
std::uint32_t RecordCrcOf(std::span<const unsigned char> record);
std::uint32_t NamesCrcOf(std::span<const std::string_view> linkedNames);
char* WriteRowCheck(const RowCheck& check, char* out);
// Nothing for a text that is not a Check of this form.
std::optional<RowCheck> ReadRowCheck(std::string_view text);

// How a Check read back compares with `record`. One in the export's form is compared as
// written; so is one of the eight bare digits the export wrote before it had its letter. Only
// forms that a spreadsheet made of those digits are read as numbers ("01234567" as "1234567",
// "1234e123" as "1.234E+126", or beyond a double, "142e3266" as "1.42E+3268"), and then
// compared digit for digit with the number that the record's digits read as, never through
// floating point: two fingerprints written alike as text are the same number.
CheckMatch CompareCheck(std::string_view check, std::span<const unsigned char> record);

}  // namespace stadedit
