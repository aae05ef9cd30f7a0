#pragma once

#include <map>
#include <string>
#include <string_view>

namespace stadedit::testing {

// A zip archive's entries by name, as a workbook's parts are: made into an archive's bytes,
// and read back out of one, so that a test can write a workbook as a spreadsheet would save
// it, or change a part of one.
using ZipEntries = std::map<std::string, std::string>;

// The entries deflated, each read back as written. Entries are stored in name order, which
// workbooks do not depend on.
std::string ZipOf(const ZipEntries& entries);
ZipEntries EntriesOf(std::string_view zip);

}  // namespace stadedit::testing
