#include "table/fingerprint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "table/crc32.h"

namespace stadedit {

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A check that a spreadsheet reads as a number in scientific notation: digits, "E", digits.
bool IsExponentForm(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    return e != std::string_view::npos && IsDigits(text.substr(0, e)) &&
           IsDigits(text.substr(e + 1));
}

std::optional<double> NumberIn(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Eight digits always, leading zeros included: a check has one width, whatever its value.
char* WriteFingerprint(const TStadiumRec& record, char* out) {
    const std::uint32_t crc = Crc32(&record, sizeof record);
    for (std::size_t digit = 0; digit < kFingerprintDigits; ++digit) {
        out[digit] = "0123456789abcdef"[crc >> (4 * (kFingerprintDigits - 1 - digit)) & 0xF];
    }
    return out + kFingerprintDigits;
}

std::string Fingerprint(const TStadiumRec& record) {
    std::string digits(kFingerprintDigits, '0');
    WriteFingerprint(record, digits.data());
    return digits;
}

bool IsFingerprint(std::string_view check, std::string_view fingerprint) {
    const auto sameLetters = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    if (check == fingerprint || sameLetters(check, fingerprint)) {
        return true;
    }
    if (IsDigits(fingerprint)) {
        const std::size_t zeros = fingerprint.find_first_not_of('0');
        return check == fingerprint.substr(std::min(zeros, fingerprint.size() - 1));
    }
    if (IsExponentForm(fingerprint)) {
        const auto shown = NumberIn(check);
        const auto value = NumberIn(fingerprint);
        // A spreadsheet shows six significant digits or more.
        return shown && value && std::abs(*shown - *value) <= 1e-5 * std::abs(*value);
    }
    return false;
}

}  // namespace stadedit
