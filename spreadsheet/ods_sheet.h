#pragma once

#include "spreadsheet/sheet_rows.h"
#include "spreadsheet/zip_archive.h"

namespace stadedit {

// The first sheet of an OpenDocument spreadsheet (.ods), as Calc and Gnumeric save it: rows
// and cells that stand for runs of alike ones, each cell's value from its attributes (a
// number's exact value, not its shown text) or, for text, from its paragraphs.
class OdsSheet {
public:
    explicit OdsSheet(ZipArchive& zip);
    // Whether the archive is an OpenDocument spreadsheet, as its mimetype says.
    static bool IsIn(ZipArchive& zip);
    // Each row of the sheet that holds anything to `rows`.
    void read(SheetRows& rows);

private:
    ZipArchive& zip_;
};

}  // namespace stadedit
