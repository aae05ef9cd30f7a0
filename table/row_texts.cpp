#include "table/row_texts.h"

#include <cstring>

#include "datafiles/int32_le.h"
#include "datafiles/windows1252.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/row_text.h"
#include "spreadsheet/write_in_chunks.h"
#include "table/fingerprint.h"

namespace stadedit {

namespace {

constexpr std::string_view kYes = "Yes";
constexpr std::string_view kNo = "No";

std::span<const unsigned char> RecordBytes(const TableDescription& table,
                                           const unsigned char* record) {
    return {record, table.recordSize};
}

RowCheck CheckOf(const TableDescription& table, const unsigned char* record,
                 const ShownNames& shown) {
    return RowCheckOf(RecordBytes(table, record),
                      std::span(shown.data(), table.links.size()));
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

std::string ShownText(const TableDescription& table, const ColumnDescription& column,
                      std::size_t index, const unsigned char* record, const ShownNames& shown) {
    switch (column.shows) {
        case Shows::kRecord:
            return std::to_string(index);
        case Shows::kId:
        case Shows::kNumber:
        case Shows::kLinkId:
            return std::to_string(NumberAt(record, column.field));
        case Shows::kName:
        case Shows::kShownName:
            return Utf8FromWindows1252(NameAt(record, column.field));
        case Shows::kFlag:
            return std::string(record[column.field.offset] != 0 ? kYes : kNo);
        case Shows::kLinkName:
            return Utf8FromWindows1252(shown[column.link]);
        case Shows::kCheck: {
            char text[kRowCheckBytes];
            return std::string(text, WriteRowCheck(CheckOf(table, record, shown), text));
        }
    }
    return {};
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
        longest += IsNameText(column.shows) ? kLongestName
                   : column.shows == Shows::kCheck ? kRowCheckBytes + 1
                                                   : kMostNumberBytes;
    }
    return longest;
}

char* WriteRow(const TableDescription& table, std::size_t index, const unsigned char* record,
               const LinkedNames& names, char* out) {
    const ShownNames shown = ShownNamesOf(table, record, names);
    for (const ColumnDescription& column : table.columns) {
        switch (column.shows) {
            case Shows::kRecord:
                out = WriteNumber(index, out);
                break;
            case Shows::kId:
            case Shows::kNumber:
            case Shows::kLinkId:
                out = WriteNumber(NumberAt(record, column.field), out);
                break;
            case Shows::kName:
            case Shows::kShownName:
                out = WriteName(NameAt(record, column.field), out);
                break;
            case Shows::kFlag:
                out = WriteText(record[column.field.offset] != 0 ? kYes : kNo, out);
                break;
            case Shows::kLinkName:
                out = WriteName(shown[column.link], out);
                break;
            case Shows::kCheck:
                out = WriteRowCheck(CheckOf(table, record, shown), out);
                *out++ = ',';
                break;
        }
    }
    // The last field's separator becomes the line's end.
    out[-1] = '\r';
    *out++ = '\n';
    return out;
}

void ExportRows(std::ostream& out, const TableDescription& table,
                std::span<const unsigned char> records, const LinkedNames& names,
                std::span<const std::uint32_t> rows) {
    // UTF-8's byte-order mark first: Excel and Calc then read the table as UTF-8 without
    // asking, where they would read it in the system's code page and garble every accent.
    out << "\xEF\xBB\xBF" << HeaderOf(table) << "\r\n";
    WriteInChunks(out, rows.size(), LongestRowOf(table),
                  [&](std::size_t first, std::size_t last, char* text) {
                      for (std::size_t row = first; row < last; ++row) {
                          text = WriteRow(table, rows[row],
                                          records.data() + rows[row] * table.recordSize, names,
                                          text);
                      }
                      return text;
                  });
}

}  // namespace stadedit
