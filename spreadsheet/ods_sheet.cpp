#include "spreadsheet/ods_sheet.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "datafiles/exception.h"
#include "spreadsheet/xml_reader.h"

namespace stadedit {

namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
// Calc's own, where it tells an error apart from the number it saves for it.
constexpr std::string_view kCalcExtension =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

constexpr std::size_t kLargestContent = 256 << 20;

std::optional<std::string_view> AttributeOf(const std::vector<XmlAttribute>& attributes,
                                            std::string_view space, std::string_view local) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name.is(space, local)) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

// No spreadsheet has more rows or columns than this; the rows and cells a count repeats past
// it lie beyond any sheet.
constexpr std::size_t kMostRepeated = 1 << 24;

// A count such as number-columns-repeated: 1 when absent or unreadable.
std::size_t CountOf(const std::vector<XmlAttribute>& attributes, std::string_view local) {
    const std::string_view text = AttributeOf(attributes, kTable, local).value_or("1");
    std::size_t count = 1;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return std::clamp<std::size_t>(count, 1, kMostRepeated);
}

// What a cell holds, told by its attributes when it starts.
struct Cell {
    std::size_t repeated = 1;
    std::optional<std::string> value;  // a value's text, from its attributes
    bool isValue = false;
    bool isText = false;
    std::string text;  // its paragraphs, joined by line ends
    std::size_t paragraphs = 0;
};

Cell CellOf(const std::vector<XmlAttribute>& attributes) {
    Cell cell;
    cell.repeated = CountOf(attributes, "number-columns-repeated");
    const std::string_view type = AttributeOf(attributes, kOffice, "value-type").value_or("");
    const auto attribute = [&](std::string_view local) {
        return std::string(AttributeOf(attributes, kOffice, local).value_or(""));
    };
    if (AttributeOf(attributes, kCalcExtension, "value-type").value_or("") == "error") {
        cell.isValue = true;  // its text is the error's, as shown
    } else if (type == "float" || type == "percentage" || type == "currency") {
        cell.value = SheetRows::NumberText(attribute("value"));
        cell.isValue = true;
    } else if (type == "date") {
        cell.value = attribute("date-value");
        cell.isValue = true;
    } else if (type == "time") {
        cell.value = attribute("time-value");
        cell.isValue = true;
    } else if (type == "boolean") {
        cell.value = attribute("boolean-value") == "true" ? "TRUE" : "FALSE";
        cell.isValue = true;
    } else if (type == "string") {
        cell.isText = true;
        if (const auto value = AttributeOf(attributes, kOffice, "string-value")) {
            cell.value = std::string(*value);
        }
    }
    return cell;
}

}  // namespace

OdsSheet::OdsSheet(ZipArchive& zip) : zip_(zip) {}

bool OdsSheet::IsIn(ZipArchive& zip) {
    return zip.has("mimetype") && zip.readWhole("mimetype", 256, "mimetype") ==
                                      "application/vnd.oasis.opendocument.spreadsheet";
}

void OdsSheet::read(SheetRows& rows) {
    std::size_t tables = 0;     // started, the first of them the one read
    std::size_t tableDepth = 0;  // inside the first table: its nesting
    std::size_t line = 0;
    std::size_t column = 0;
    std::size_t rowRepeated = 1;
    std::optional<Cell> cell;
    std::size_t paragraphDepth = 0;
    std::size_t annotationDepth = 0;  // a cell's comment, no part of its text
    const auto inFirstTable = [&] { return tables == 1 && tableDepth > 0; };
    XmlReader reader(
        "content",
        {.start =
             [&](const XmlName& element, const std::vector<XmlAttribute>& attributes) {
                 if (element.is(kTable, "table")) {
                     if (++tables == 1) {
                         tableDepth = 1;
                         return;
                     }
                 }
                 if (!inFirstTable()) {
                     return;
                 }
                 ++tableDepth;
                 if (element.is(kTable, "table-row")) {
                     rowRepeated = CountOf(attributes, "number-rows-repeated");
                     rows.startRow(line + 1);
                     column = 0;
                 } else if (element.is(kTable, "table-cell") ||
                            element.is(kTable, "covered-table-cell")) {
                     cell = CellOf(attributes);
                 } else if (element.is(kOffice, "annotation")) {
                     ++annotationDepth;
                 } else if (cell && annotationDepth == 0) {
                     if (element.is(kText, "p") || element.is(kText, "h")) {
                         if (cell->paragraphs++ > 0) {
                             SheetRows::AppendKept(cell->text, "\n");
                         }
                         ++paragraphDepth;
                     } else if (paragraphDepth > 0 && element.is(kText, "s")) {
                         const std::string_view count =
                             AttributeOf(attributes, kText, "c").value_or("1");
                         std::size_t spaces = 1;
                         std::from_chars(count.data(), count.data() + count.size(), spaces);
                         SheetRows::AppendKept(
                             cell->text,
                             std::string(std::min(spaces, SheetRows::kKeptCellBytes), ' '));
                     } else if (paragraphDepth > 0 && element.is(kText, "tab")) {
                         SheetRows::AppendKept(cell->text, "\t");
                     } else if (paragraphDepth > 0 && element.is(kText, "line-break")) {
                         SheetRows::AppendKept(cell->text, "\n");
                     }
                 }
             },
         .end =
             [&](const XmlName& element) {
                 if (!inFirstTable()) {
                     return;
                 }
                 --tableDepth;
                 if (element.is(kTable, "table-row")) {
                     rows.endRow(rowRepeated);
                     line += rowRepeated;
                 } else if ((element.is(kTable, "table-cell") ||
                             element.is(kTable, "covered-table-cell")) &&
                            cell) {
                     const std::string& text =
                         cell->value ? *cell->value
                                     : (cell->isText || cell->isValue ? cell->text : std::string());
                     for (std::size_t i = 0; i < cell->repeated && !text.empty(); ++i) {
                         rows.cell(column + i, text, cell->isValue);
                     }
                     column += cell->repeated;
                     cell.reset();
                 } else if (element.is(kOffice, "annotation")) {
                     --annotationDepth;
                 } else if (annotationDepth == 0 &&
                            (element.is(kText, "p") || element.is(kText, "h"))) {
                     --paragraphDepth;
                 }
             },
         .text =
             [&](std::string_view text) {
                 if (cell && paragraphDepth > 0 && annotationDepth == 0) {
                     SheetRows::AppendKept(cell->text, text);
                 }
             }});
    if (!zip_.read("content.xml", kLargestContent, "content",
                   [&](std::string_view piece) { reader.parse(piece); })) {
        throw Exception("the workbook is damaged: it has no content.xml");
    }
    reader.finish();
    if (tables == 0) {
        throw Exception("the workbook has no sheet");
    }
}

}  // namespace stadedit
