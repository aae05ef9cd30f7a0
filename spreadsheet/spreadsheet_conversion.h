#pragma once

#include <optional>
#include <string_view>

namespace stadedit {

// What a spreadsheet did by itself to a name, and why.
struct Conversion {
    std::string_view cause;
    // It read or saved the table in another character set than the export's; otherwise it
    // converted a cell it took for a number, date or truth value.
    bool characterSet;
};

// Why `after` is what a spreadsheet makes by itself of the name `before` (UTF-8 both), when
// it is: a number-like name written another way ("0711" as "711", "7.11E+02", "1,234", "(12)"
// as "-12"), a name turned into a date ("May 1" as "01/05/2026", "3/4" as "2026-04-03",
// "Mar-2024" as "Mar-24") or a truth value ("true" as "TRUE"), a name with its outer spaces
// trimmed, a name such as "NA" that pandas reads as a missing value and writes empty, a name
// whose UTF-8 bytes were read one byte a letter ("Kühlbrook" as "KÃ¼hlbrook",
// or the other way round), or a name with "?" for a letter a character set cannot hold. Such a
// change is not the user's, so the import refuses it; nothing when the change is not one of
// these.
std::optional<Conversion> SpreadsheetConversion(std::string_view before, std::string_view after);

}  // namespace stadedit
