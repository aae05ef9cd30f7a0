#include "table/row_texts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "datafiles/int32_le.h"
#include "datafiles/windows1252.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/row_text.h"
#include "spreadsheet/write_in_chunks.h"
#include "table/fingerprint.h"

namespace stadedit {

namespace {

// Room for the text of any cell: a name in UTF-8, a number, a Check.
constexpr std::size_t kLongestCellText =
    std::max({kMostUtf8BytesPerByte * kMostTextBytes, kMostNumberBytes, kRowCheckBytes});

// Whether the export quotes the column's cells: text that a spreadsheet told to keep quoted
// fields as text then keeps as written.
bool IsQuoted(Shows shows) {
    return IsNameText(shows) || shows == Shows::kFlag;
}

RowCheck CheckOf(const TableDescription& table, const unsigned char* record,
                 const ShownNames& shown) {
    return RowCheckOf({record, table.recordSize}, std::span(shown.data(), table.links.size()));
}

}  // namespace

std::int32_t NumberAt(const unsigned char* record, FieldBytes field) {
    Int32LE number;
    std::memcpy(&number, record + field.offset, sizeof number);
    return number.get();
}

std::string_view NameAt(const unsigned char* record, FieldBytes field) {
    const auto* start = reinterpret_cast<const char*>(record + field.offset);
    const void* end = std::memchr(start, '\0', field.size);
    return {start, end == nullptr ? field.size
                                  : static_cast<std::size_t>(static_cast<const char*>(end) - start)};
}

ShownNames ShownNamesOf(const TableDescription& table, const unsigned char* record,
                        const LinkedNames& names) {
    ShownNames shown{};
    for (std::size_t link = 0; link < table.links.size(); ++link) {
        const LinkDescription& described = table.links[link];
        shown[link] = names.shownName(described, NumberAt(record, described.id));
    }
    return shown;
}

std::string RowCheckText(const TableDescription& table, const unsigned char* record,
                         const ShownNames& shown) {
    char text[kRowCheckBytes];
    return std::string(text, WriteRowCheck(CheckOf(table, record, shown), text));
}

char* WriteShownText(const TableDescription& table, const ColumnDescription& column,
                     std::size_t index, const unsigned char* record, const ShownNames& shown,
                     char* out) {
    switch (column.shows) {
        case Shows::kRecord:
            return WriteDecimal(index, out);
        case Shows::kId:
        case Shows::kNumber:
        case Shows::kLinkId:
            return WriteDecimal(NumberAt(record, column.field), out);
        case Shows::kName:
        case Shows::kShownName:
            return WriteUtf8FromWindows1252(NameAt(record, column.field), out);
        case Shows::kFlag:
            return Write(record[column.field.offset] != 0 ? "Yes" : "No", out);
        case Shows::kLinkName:
            return WriteUtf8FromWindows1252(shown[column.link].substr(0, kMostTextBytes), out);
        case Shows::kCheck:
            return WriteRowCheck(CheckOf(table, record, shown), out);
    }
    return out;
}

std::string ShownText(const TableDescription& table, const ColumnDescription& column,
                      std::size_t index, const unsigned char* record, const ShownNames& shown) {
    char text[kLongestCellText];
    return std::string(text, WriteShownText(table, column, index, record, shown, text));
}

bool ShowsAs(const TableDescription& table, const ColumnDescription& column, std::size_t index,
             const unsigned char* record, const ShownNames& shown, std::string_view text) {
    char written[kLongestCellText];
    return text == std::string_view(written, WriteShownText(table, column, index, record, shown,
                                                            written));
}

std::string HeaderOf(const TableDescription& table) {
    std::string header;
    for (const ColumnDescription& column : table.columns) {
        header += (header.empty() ? "" : ",") + std::string(column.name);
    }
    return header;
}

std::size_t LongestRowOf(const TableDescription& table) {
    // A field of names no longer than the longest name, in UTF-8 and quoted.
    constexpr std::size_t kLongestName = kMostCsvFieldBytes(kMostUtf8BytesPerByte * kMostTextBytes) + 1;
    std::size_t longest = 2;  // the line's end
    for (const ColumnDescription& column : table.columns) {
        longest += IsQuoted(column.shows) ? kLongestName : kLongestCellText + 1;
    }
    return longest;
}

char* WriteRow(const TableDescription& table, std::size_t index, const unsigned char* record,
               const LinkedNames& names, char* out) {
    const ShownNames shown = ShownNamesOf(table, record, names);
    for (const ColumnDescription& column : table.columns) {
        if (IsQuoted(column.shows)) {
            char text[kLongestCellText];
            const char* end = WriteShownText(table, column, index, record, shown, text);
            out = WriteText({text, static_cast<std::size_t>(end - text)}, out);
        } else {
            out = WriteShownText(table, column, index, record, shown, out);
            *out++ = ',';
        }
    }
    // The last field's separator becomes the line's end.
    out[-1] = '\r';
    *out++ = '\n';
    return out;
}

void ExportRows(std::ostream& out, const TableDescription& table, const LinkedNames& names,
                const RecordPieces& pieces, const HasRow& hasRow) {
    // UTF-8's byte-order mark first: Excel and Calc then read the table as UTF-8 without
    // asking, where they would read it in the system's code page and garble every accent.
    out << "\xEF\xBB\xBF" << HeaderOf(table) << "\r\n";
    // The rows of each piece, by their records' places in it.
    std::vector<std::size_t> rows;
    pieces([&](std::size_t first, std::span<const unsigned char> records) {
        const auto recordAt = [&](std::size_t at) {
            return records.data() + at * table.recordSize;
        };
        rows.clear();
        for (std::size_t at = 0; at < records.size() / table.recordSize; ++at) {
            if (hasRow(first + at, recordAt(at))) {
                rows.push_back(at);
            }
        }
        WriteInChunks(out, rows.size(), LongestRowOf(table),
                      [&](std::size_t from, std::size_t to, char* text) {
                          for (std::size_t row = from; row < to; ++row) {
                              text = WriteRow(table, first + rows[row], recordAt(rows[row]), names,
                                              text);
                          }
                          return text;
                      });
    });
}

}  // namespace stadedit
