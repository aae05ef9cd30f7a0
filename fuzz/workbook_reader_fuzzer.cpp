// Whatever bytes a workbook holds, reading it ends in rows or a refusal, never a crash, and
// the rows keep the bounds a CSV table's keep: no more fields than a table has, no field
// longer than a table's value, each row on a later line than the one before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "datafiles/exception.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/workbook_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t lastLine = 0;
    try {
        stadedit::ReadWorkbook(bytes, [&](const stadedit::TableRow& row) {
            bool bounded = row.fields.size() <= stadedit::CsvReader::kMostFields &&
                           row.line > lastLine;
            for (const auto& field : row.fields) {
                bounded = bounded && field.size() <= stadedit::CsvReader::kLongestField;
            }
            if (!bounded) {
                std::abort();
            }
            lastLine = row.line;
        });
    } catch (const stadedit::Exception&) {
    }
    return 0;
}
