#pragma once

#include <optional>
#include <string_view>

namespace stadedit {

// Why `after` is what a spreadsheet makes by itself of the name `before` (UTF-8 both), when
// it is: a number-like name written another way ("0711" as "711", "7.11E+02", "1,234"), a
// name turned into a date ("May 1" as "01/05/2026", "3/4" as "2026-04-03"), or a name with
// its outer spaces trimmed. Such a change is not the user's, so the import refuses it; nothing
// when the change is not one of these.
std::optional<std::string_view> SpreadsheetConversion(std::string_view before,
                                                      std::string_view after);

}  // namespace stadedit
