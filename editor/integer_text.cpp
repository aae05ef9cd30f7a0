/*
 * Converts between text and signed 32-bit integers. Parse skips leading spaces, lets the prefix
 * choose the base and gives the remaining digits to ReadDigits along with the largest magnitude
 * allowed. An empty optional from any step means the text is refused, and DecimalTextToInteger
 * alone turns that into an exception.
 */
#include "editor/integer_text.h"

#include <algorithm>
#include <optional>

#include "editor/convert_error.h"

namespace stadedit {

namespace {

std::optional<unsigned> DigitValue(char c, unsigned base) {
    unsigned value;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A' + 10);
    } else {
        return std::nullopt;
    }
    // Letters get a value before the base is considered, so 'a' is 10 here and base 10 refuses it.
    return value < base ? std::optional(value) : std::nullopt;
}

// The digits must run to the end of the text and stay within `limit`.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, unsigned base,
                                        std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = DigitValue(c, base);
        if (!digit) {
            return std::nullopt;
        }
        value = value * base + *digit;
        // Tested after each digit, so the value never exceeds a 32-bit limit before the next
        // multiplication and cannot overflow 64 bits, however long the text is.
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<std::int32_t> Parse(std::string_view text) {
    // Only the space is skipped: the game's tools never treated a tab as blank.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

    // A prefix is looked for before a sign, so "-$1" goes on to the decimal branch and fails at
    // '$'.
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            // Hexadecimal is a 32-bit pattern: $FFFFFFFF is -1, $80000000 the smallest value.
            const auto bits = ReadDigits(text.substr(prefix.size()), 16, 0xFFFF'FFFFu);
            if (!bits) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
        }
    }

    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t limit = negative ? 2'147'483'648u : 2'147'483'647u;
    const auto magnitude = ReadDigits(text, 10, limit);
    if (!magnitude) {
        return std::nullopt;
    }
    // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::int32_t DecimalTextToInteger(std::string_view text) {
    if (const auto value = Parse(text)) {
        return *value;
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string IntegerToDecimalText(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace stadedit
