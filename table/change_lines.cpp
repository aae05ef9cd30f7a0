#include "table/change_lines.h"

#include <cstring>

#include "datafiles/windows1252.h"
#include "spreadsheet/row_text.h"
#include "table/row_texts.h"

namespace stadedit {

namespace {

bool Differs(const unsigned char* before, const unsigned char* after, FieldBytes field) {
    return std::memcmp(before + field.offset, after + field.offset, field.size) != 0;
}

// The columns that a change line is about: each field written once, a link by its Id.
bool HasOwnLine(const ColumnDescription& column) {
    return IsWritten(column.shows) && column.shows != Shows::kLinkName;
}

}  // namespace

std::size_t ChangedFields(const TableDescription& table, const unsigned char* before,
                          const unsigned char* after) {
    std::size_t fields = 0;
    for (const ColumnDescription& column : table.columns) {
        fields += HasOwnLine(column) && Differs(before, after, column.field) ? 1 : 0;
    }
    return fields;
}

std::size_t LongestChangeOf(const TableDescription& table) {
    // The record, its Id or name and a few words, under 64 bytes with the numbers; two values,
    // no longer than names.
    constexpr std::size_t kLine = 64 + 3 * kMostUtf8BytesPerByte * kMostTextBytes + 2 * kMostNumberBytes;
    std::size_t lines = 0;
    for (const ColumnDescription& column : table.columns) {
        lines += HasOwnLine(column) ? 1 : 0;
    }
    return lines * kLine;
}

char* WriteChange(const TableDescription& table, std::size_t index, const unsigned char* before,
                  const unsigned char* after, const LinkedNames& names, char* out) {
    const auto id = table.columnShowing(Shows::kId);
    const auto named = table.columnShowing(Shows::kShownName);
    const auto start = [&](const ColumnDescription& column) {
        out = Write("record ", out);
        out = WriteDecimal(index, out);
        if (id) {
            out = Write(", Id ", out);
            out = WriteDecimal(NumberAt(before, table.columns[*id].field), out);
        } else if (named) {
            out = Write(", ", out);
            out = WriteUtf8FromWindows1252(NameAt(before, table.columns[*named].field), out);
        }
        out = Write(": ", out);
        out = Write(column.shows == Shows::kLinkId ? table.links[column.link].nameColumn
                                                   : column.name,
                    out);
        *out++ = ' ';
    };
    const auto linked = [&](const LinkDescription& link, std::int32_t linkId) {
        out = Write("'", out);
        out = WriteUtf8FromWindows1252(names.shownName(link, linkId), out);
        out = Write("' (", out);
        out = WriteDecimal(linkId, out);
        out = Write(")", out);
    };
    for (const ColumnDescription& column : table.columns) {
        if (!HasOwnLine(column) || !Differs(before, after, column.field)) {
            continue;
        }
        start(column);
        if (column.shows == Shows::kLinkId) {
            linked(table.links[column.link], NumberAt(before, column.field));
            out = Write(" -> ", out);
            linked(table.links[column.link], NumberAt(after, column.field));
        } else {
            // As the export shows the field (a flag as Yes or No), a name between quotes.
            const std::string_view quote = column.shows == Shows::kName ? "'" : "";
            const auto shown = [&](const unsigned char* record) {
                out = Write(quote, out);
                out = WriteShownText(table, column, index, record, {}, out);
                out = Write(quote, out);
            };
            shown(before);
            out = Write(" -> ", out);
            shown(after);
        }
        *out++ = '\n';
    }
    return out;
}

}  // namespace stadedit
