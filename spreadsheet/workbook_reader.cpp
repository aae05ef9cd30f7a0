#include "spreadsheet/workbook_reader.h"

#include <system_error>

#include "datafiles/exception.h"
#include "spreadsheet/ods_sheet.h"
#include "spreadsheet/sheet_rows.h"
#include "spreadsheet/table_unreadable.h"
#include "spreadsheet/xlsx_sheet.h"
#include "spreadsheet/zip_archive.h"

namespace stadedit {

namespace {

constexpr std::string_view kZip = "PK\x03\x04";
// The compound file that Excel 97-2003 saved .xls workbooks in.
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

std::optional<std::string> WholeWhenWorkbookLike(std::istream& in) {
    std::string bytes;
    try {
        // A peek at the first byte tells most tables apart without reading what a CSV reader
        // wants.
        const auto first = in.rdbuf()->sgetc();
        if (first != static_cast<unsigned char>(kZip[0]) &&
            first != static_cast<unsigned char>(kCompoundFile[0])) {
            return std::nullopt;
        }
        char piece[1 << 16];
        while (in.read(piece, sizeof piece) || in.gcount() > 0) {
            bytes.append(piece, static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > kLargestWorkbook) {
                throw Exception("the table is larger than " +
                                std::to_string(kLargestWorkbook >> 20) +
                                " MiB, more than any table of the game's files");
            }
        }
    } catch (const std::system_error& failure) {
        throw ETableUnreadable(failure.code().message());
    }
    return bytes;
}

bool IsWorkbook(std::string_view bytes) {
    return bytes.starts_with(kZip) || bytes.starts_with(kCompoundFile);
}

void ReadWorkbook(std::string_view bytes, const std::function<void(const TableRow&)>& onRow) {
    if (bytes.starts_with(kCompoundFile)) {
        throw Exception(
            "this is an Excel 97-2003 workbook (.xls), which cannot be read: save it as an "
            "Excel workbook (.xlsx), an OpenDocument spreadsheet (.ods) or CSV");
    }
    ZipArchive zip(bytes);
    SheetRows rows(onRow);
    if (OdsSheet::IsIn(zip)) {
        OdsSheet(zip).read(rows);
    } else if (zip.has("[Content_Types].xml")) {
        XlsxSheet(zip).read(rows);
    } else {
        throw Exception(
            "the table is a zip archive but no workbook: neither .xlsx nor .ods");
    }
}

}  // namespace stadedit
