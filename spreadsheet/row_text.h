#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "datafiles/windows1252.h"
#include "spreadsheet/csv.h"

namespace stadedit {

// The pieces of the tables' rows and of the import's change lines, written straight into a
// chunk's text (see WriteInChunks), which has room for the longest.

constexpr std::size_t kMostNumberBytes = 21;  // "-9223372036854775808,"

template <typename Integer>
char* WriteDecimal(Integer number, char* out) {
    return std::to_chars(out, out + kMostNumberBytes, number).ptr;
}

inline char* Write(std::string_view text, char* out) {
    return std::copy(text.begin(), text.end(), out);
}

// A field and its separator.
template <typename Integer>
char* WriteNumber(Integer number, char* out) {
    out = WriteDecimal(number, out);
    *out++ = ',';
    return out;
}

inline char* WriteText(std::string_view utf8, char* out) {
    out = WriteCsvField(utf8, out);
    *out++ = ',';
    return out;
}

// A name field of the data files, which are Windows-1252, no longer than `kMostTextBytes`.
constexpr std::size_t kMostTextBytes = 51;
inline char* WriteName(std::string_view windows1252, char* out) {
    char utf8[kMostUtf8BytesPerByte * kMostTextBytes];
    const char* end = WriteUtf8FromWindows1252(windows1252.substr(0, kMostTextBytes), utf8);
    return WriteText(std::string_view(utf8, static_cast<std::size_t>(end - utf8)), out);
}

}  // namespace stadedit
