#pragma once

#include <functional>
#include <string>
#include <vector>

#include "spreadsheet/sheet_rows.h"
#include "spreadsheet/zip_archive.h"

namespace stadedit {

// The first visible sheet of an Office Open XML workbook (.xlsx), as Excel, Calc, Gnumeric
// and libraries save it: found through the package's relationships, its cells in shared
// strings, inline strings, numbers and the cached results of formulas.
class XlsxSheet {
public:
    explicit XlsxSheet(ZipArchive& zip);
    // Each row of the sheet that holds anything to `rows`.
    void read(SheetRows& rows);

private:
    std::string sheetPath();
    void readSharedStrings(const std::string& path);

    ZipArchive& zip_;
    std::string workbookFolder_;  // "xl/"
    std::string sharedStringsPath_;
    std::vector<std::string> sharedStrings_;
};

}  // namespace stadedit
