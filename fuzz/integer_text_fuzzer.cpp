// Holds DecimalTextToInteger against a second reading of its rules, written another way: by
// whole-text checks and the standard library's own number parsing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "editor/convert_error.h"
#include "editor/integer_text.h"

namespace {

// False for an empty text, so a lone "$" or "-" counts as having no digits.
bool AllOf(const std::string& text, const char* alphabet) {
    return !text.empty() && text.find_first_not_of(alphabet) == std::string::npos;
}

// Leaves the significant digits, whose count then bounds the value: "007" becomes "7". All zeros
// become "0", so the parser still has a digit to read.
std::string WithoutLeadingZeros(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// Gives nothing exactly where DecimalTextToInteger is expected to throw. The alphabet and length
// checks come before the library's parsing, which would otherwise throw on bad or oversized input.
std::optional<std::int32_t> Reference(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    const std::string rest = text.substr(start);
    for (const std::string prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.rfind(prefix, 0) == 0) {
            const std::string digits = rest.substr(prefix.size());
            // Eight significant hexadecimal digits fill 32 bits, so "$00FFFFFFFF" passes and
            // becomes -1, while "$100000000" has nine and is refused.
            if (!AllOf(digits, "0123456789abcdefABCDEF") ||
                WithoutLeadingZeros(digits).size() > 8) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(std::stoul(digits, nullptr, 16));
        }
    }
    std::string digits = rest;
    std::string sign;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        sign = digits.substr(0, 1);
        digits = digits.substr(1);
    }
    // Ten digits always fit a long long but not always 32 bits: "9999999999" passes here and is
    // refused by the range check below.
    if (!AllOf(digits, "0123456789") || WithoutLeadingZeros(digits).size() > 10) {
        return std::nullopt;
    }
    const long long value = std::stoll(sign + WithoutLeadingZeros(digits));
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> actual;
    try {
        actual = stadedit::DecimalTextToInteger(text);
    } catch (const stadedit::EConvertError& error) {
        // A NUL in the text cuts the message short when it is read as a C string, so the wording
        // is compared only for texts without one.
        if (std::string(error.what()) != "'" + text + "' is not a valid integer value" &&
            text.find('\0') == std::string::npos) {
            std::abort();
        }
    }
    // After a refusal actual is still empty, so this one comparison covers both the values and the
    // decision to refuse.
    if (actual != Reference(text)) {
        std::abort();
    }
    return 0;
}
