#include "table/fingerprint.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "table/crc32.h"

namespace stadedit {

namespace {

constexpr char kLetter = 'k';
constexpr char kRowLetter = 'm';
constexpr std::size_t kDigits = 8;

char* WriteHexDigits(std::uint32_t crc, char* out) {
    for (std::size_t digit = 0; digit < kDigits; ++digit) {
        out[digit] = "0123456789abcdef"[crc >> (4 * (kDigits - 1 - digit)) & 0xF];
    }
    return out + kDigits;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsHexDigits(std::string_view text) {
    return text.size() == kDigits &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A number as 0.digits times ten to the power `exponent`: no leading or trailing zero among
// the digits, none at all for zero. `written` is how many significant digits the text showed,
// trailing zeros included ("1.70E+09": three), which is how far a spreadsheet rounded it.
struct DecimalNumber {
    std::string digits;
    std::int64_t exponent = 0;
    std::size_t written = 0;
    bool operator==(const DecimalNumber& other) const {
        return digits == other.digits && (digits.empty() || exponent == other.exponent);
    }
};

// Digits, an optional fraction, an optional exponent: how spreadsheets write a number that
// came from a check. Nothing for any other text.
std::optional<DecimalNumber> DecimalNumberOf(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        if (power.starts_with('+')) {
            power.remove_prefix(1);
        }
        // Seven digits and a sign at most, beyond any exponent eight digits can make.
        if (power.size() > 8 || power.empty() || power == "-" ||
            std::from_chars(power.data(), power.data() + power.size(), exponent).ptr !=
                power.data() + power.size()) {
            return std::nullopt;
        }
    }
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    if (!IsDigits(whole) || (point != std::string_view::npos && !IsDigits(fraction))) {
        return std::nullopt;
    }
    std::string digits = std::string(whole) + std::string(fraction);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    DecimalNumber number;
    number.written = digits.size();
    number.exponent = static_cast<std::int64_t>(digits.size()) + exponent -
                      static_cast<std::int64_t>(fraction.size());
    digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
    number.digits = std::move(digits);
    return number;
}

// `number` rounded half up to `places` significant digits, as a spreadsheet shows it.
DecimalNumber Rounded(DecimalNumber number, std::size_t places) {
    if (places >= number.digits.size()) {
        return number;
    }
    const bool up = number.digits[places] >= '5';
    number.digits.resize(places);
    for (std::size_t i = places; up && i-- > 0;) {
        if (number.digits[i] != '9') {
            ++number.digits[i];
            break;
        }
        number.digits[i] = '0';
        if (i == 0) {
            number.digits.insert(0, 1, '1');
            ++number.exponent;
        }
    }
    number.digits.erase(std::min(number.digits.find_last_not_of('0') + 1, number.digits.size()));
    return number;
}

// The number that a spreadsheet reads eight digits as: all decimal, or decimal digits on both
// sides of one "e". Nothing when it reads them as text.
std::optional<DecimalNumber> NumberReadFrom(std::string_view hexDigits) {
    const std::size_t e = hexDigits.find('e');
    const bool numberLike = e == std::string_view::npos ? IsDigits(hexDigits)
                                                        : IsDigits(hexDigits.substr(0, e)) &&
                                                              IsDigits(hexDigits.substr(e + 1));
    return numberLike ? DecimalNumberOf(hexDigits) : std::nullopt;
}

CheckMatch CompareCheckWith(std::string_view check, std::uint32_t crc) {
    char written[kDigits];
    const std::string_view digits(written, kDigits);
    WriteHexDigits(crc, written);
    if (check.size() == kRecordCheckBytes && check.front() == kLetter &&
        IsHexDigits(check.substr(1))) {
        return check.substr(1) == digits ? CheckMatch::kSame : CheckMatch::kOther;
    }
    if (IsHexDigits(check)) {
        return SameIgnoringCase(check, digits) ? CheckMatch::kSame : CheckMatch::kOther;
    }
    const auto shown = DecimalNumberOf(check);
    if (!shown) {
        return CheckMatch::kUnreadable;
    }
    // A number that the record's digits cannot become is another record's check.
    const auto number = NumberReadFrom(digits);
    if (!number) {
        return CheckMatch::kOther;
    }
    if (*shown == *number) {
        return CheckMatch::kSame;
    }
    // Past a double, Calc keeps the largest double (1.79769313486232E+308) instead.
    const DecimalNumber largestDouble{"17976931348623157", 309, 17};
    const DecimalNumber& read = number->exponent > largestDouble.exponent ? largestDouble : *number;
    return shown->written > 0 && shown->written < read.digits.size() &&
                   Rounded(read, shown->written) == *shown
               ? CheckMatch::kRounded
               : CheckMatch::kOther;
}

}  // namespace

CheckMatch CompareCheck(std::string_view check, std::span<const unsigned char> record) {
    return CompareCheckWith(check, Crc32(record.data(), record.size()));
}

std::uint32_t RecordCrcOf(std::span<const unsigned char> record) {
    return Crc32(record.data(), record.size());
}

std::uint32_t NamesCrcOf(std::span<const std::string_view> linkedNames) {
    // Each name ends with a zero byte, which no name holds, so that "ab" then "c" and "a" then
    // "bc" differ. A name of the data files has 51 bytes at most; two links, and room beside.
    std::array<char, 256> names;
    std::size_t size = 0;
    for (const std::string_view name : linkedNames) {
        if (size == names.size()) {
            break;
        }
        const std::size_t kept = std::min(name.size(), names.size() - size - 1);
        std::copy_n(name.data(), kept, names.data() + size);
        size += kept;
        names[size++] = '\0';
    }
    return Crc32(names.data(), size);
}

RowCheck RowCheckOf(std::span<const unsigned char> record,
                    std::span<const std::string_view> linkedNames) {
    return {RecordCrcOf(record), NamesCrcOf(linkedNames)};
}

char* WriteRowCheck(const RowCheck& check, char* out) {
    *out++ = kRowLetter;
    return WriteHexDigits(check.names, WriteHexDigits(check.record, out));
}

std::optional<RowCheck> ReadRowCheck(std::string_view text) {
    if (text.size() != kRowCheckBytes || text.front() != kRowLetter ||
        !std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); })) {
        return std::nullopt;
    }
    const auto hex = [](std::string_view digits) {
        std::uint32_t value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        return value;
    };
    return RowCheck{hex(text.substr(1, kDigits)), hex(text.substr(1 + kDigits, kDigits))};
}

}  // namespace stadedit

