#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace stadedit {

// The table tool reads what spreadsheets save: UTF-8, or UTF-16 after a byte-order mark; a
// Windows console reads and shows UTF-16 too. The Windows build has no ICU, so each platform
// checks and converts with its own library (ICU on Linux, the system's on Windows);
// tests/utf8_test.cpp holds both to the same answers, so that a table reads the same on either.

// Whether every byte is ASCII: the same text in UTF-8 and in every 8-bit set a table is read in.
inline bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Whether `bytes` are well-formed UTF-8: no overlong form, surrogate or code point past
// U+10FFFF, no sequence cut short.
bool IsUtf8(std::string_view bytes);

// Nothing for a surrogate without its partner, never a substitute character: a table that
// holds one is not UTF-16 text, and a substitute would be written into the data files as a
// name. Sizes are the platforms' `int`: the table is converted in pieces.
std::optional<std::string> Utf8FromUtf16(std::u16string_view units);

// Text to be shown, such as a message for a Windows console, which takes UTF-16. Never
// refused: malformed bytes become U+FFFD, so that a message quoting the stray bytes of a table
// that is not UTF-8 is still shown whole. How many substitutes an encoded surrogate or a code
// point past U+10FFFF takes is each platform's own: the text is only shown.
std::u16string Utf16FromUtf8(std::string_view utf8);

}  // namespace stadedit
