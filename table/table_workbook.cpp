#include "table/table_workbook.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "datafiles/windows1252.h"
#include "spreadsheet/workbook_writer.h"
#include "table/row_texts.h"

namespace stadedit {

namespace {

// Each name once, sorted, as a list to pick from shows them.
std::vector<std::string> ChoicesOf(const LinkedNames& names, LinkedFile file) {
    std::vector<std::string_view> found = names.namesIn(file);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> choices;
    for (const std::string_view name : found) {
        if (!name.empty()) {
            choices.push_back(Utf8FromWindows1252(name));
        }
    }
    return choices;
}

WorkbookColumn ColumnOf(const TableDescription& table, const ColumnDescription& column,
                        const LinkedNames& names) {
    WorkbookColumn cells;
    cells.header = column.name;
    switch (column.shows) {
        case Shows::kRecord:
        case Shows::kId:
            cells.cells = WorkbookColumn::Cells::kNumber;
            cells.key = true;
            break;
        case Shows::kNumber:
        case Shows::kLinkId:
            cells.cells = WorkbookColumn::Cells::kNumber;
            break;
        case Shows::kName:
        case Shows::kShownName:
            break;
        case Shows::kLinkName: {
            const LinkDescription& link = table.links[column.link];
            if (link.byName) {
                cells.choices = ChoicesOf(names, link.file);
            }
            break;
        }
        case Shows::kFlag:
            cells.choices = {"Yes", "No"};
            break;
        case Shows::kCheck:
            cells.hidden = true;
            break;
    }
    return cells;
}

// "stadium" → "Stadiums"
std::string SheetNameOf(const TableDescription& table) {
    std::string name(table.noun);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "s";
}

}  // namespace

void ExportWorkbook(std::ostream& out, const TableDescription& table, const LinkedNames& names,
                    const RecordPieces& pieces, const HasRow& hasRow) {
    std::vector<WorkbookColumn> columns;
    for (const ColumnDescription& column : table.columns) {
        columns.push_back(ColumnOf(table, column, names));
    }
    std::vector<std::string> texts(table.columns.size());
    WriteWorkbook(out, SheetNameOf(table), columns, [&](const auto& take) {
        pieces([&](std::size_t first, std::span<const unsigned char> records) {
            for (std::size_t at = 0; at < records.size(); at += table.recordSize) {
                const std::size_t index = first + at / table.recordSize;
                const unsigned char* record = records.data() + at;
                if (!hasRow(index, record)) {
                    continue;
                }
                const ShownNames shown = ShownNamesOf(table, record, names);
                for (std::size_t i = 0; i < table.columns.size(); ++i) {
                    texts[i] = ShownText(table, table.columns[i], index, record, shown);
                }
                take(texts);
            }
        });
    });
}

}  // namespace stadedit
