#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stadedit {

// Reads a signed 32-bit integer: leading spaces, then a signed decimal number or a
// hexadecimal one after "$", "x", "X", "0x" or "0X", and nothing after the digits.
// Raises EConvertError "'<text>' is not a valid integer value" otherwise.
std::int32_t DecimalTextToInteger(std::string_view text);

// The shortest decimal text: "-" for negatives, no "+", no leading zeros, no separators.
std::string IntegerToDecimalText(std::int32_t value);

}  // namespace stadedit
