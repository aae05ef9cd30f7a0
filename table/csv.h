#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stadedit {

// A row of a CSV text and the line it starts on, for messages that point the user at it.
struct CsvRow {
    std::size_t line;
    std::vector<std::string> fields;
};

// The rows of an RFC 4180 text. Fields are taken exactly as written, spaces included: a name
// may begin or end with one. Malformed quoting raises Exception.
std::vector<CsvRow> ParseCsv(std::string_view text);

// One field as RFC 4180 writes it, quoted only when it must be, or when a spreadsheet might
// otherwise lose its outer spaces.
std::string CsvField(std::string_view text);

}  // namespace stadedit
