// Any text reads the same whether it comes whole, where a line without quotes is split at its
// separators directly, or a byte at a time, where every byte goes through libcsv: the same rows
// on the same lines, or the same refusal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datafiles/exception.h"
#include "spreadsheet/csv.h"

namespace {

struct Reading {
    std::vector<std::pair<std::size_t, std::vector<std::string>>> rows;
    std::string refusal;

    bool operator==(const Reading&) const = default;
};

Reading Read(char separator, std::string_view text, std::size_t piece) {
    Reading reading;
    try {
        stadedit::CsvReader reader(separator, [&](const stadedit::TableRow& row) {
            reading.rows.emplace_back(row.line, row.fields);
        });
        for (std::size_t at = 0; at < text.size(); at += piece) {
            reader.read(text.substr(at, piece));
        }
        reader.finish();
    } catch (const stadedit::Exception& refused) {
        reading.refusal = refused.what();
    }
    return reading;
}

}  // namespace

// The first byte chooses the separator among those spreadsheets write.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = ",;\t"[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (Read(separator, text, text.size() + 1) != Read(separator, text, 1)) {
        std::abort();
    }
    return 0;
}
