#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace stadedit {

// The Check that earlier versions exported: "k" and the CRC-32 of the record's bytes in eight
// hexadecimal digits (or, before that, the digits alone). Tables of theirs are still read.
constexpr std::size_t kRecordCheckBytes = 9;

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

// How a Check of earlier versions read back compares with `record`. One with its letter is
// compared as written; so is one of the eight bare digits exported before it had its letter. Only
// forms that a spreadsheet made of those digits are read as numbers ("01234567" as "1234567",
// "1234e123" as "1.234E+126", or beyond a double, "142e3266" as "1.42E+3268"), and then
// compared digit for digit with the number that the record's digits read as, never through
// floating point: two fingerprints written alike as text are the same number.
CheckMatch CompareCheck(std::string_view check, std::span<const unsigned char> record);

}  // namespace stadedit
