#include "spreadsheet/xlsx_sheet.h"

#include <charconv>
#include <optional>

#include "datafiles/exception.h"
#include "spreadsheet/xml_reader.h"

namespace stadedit {

namespace {

// Bounds on the parts' unpacked sizes: far above what a table of the game's files needs,
// low enough that a hostile workbook is refused within seconds.
constexpr std::size_t kLargestSmallPart = 16 << 20;
constexpr std::size_t kLargestSharedStrings = 64 << 20;
constexpr std::size_t kLargestSheet = 256 << 20;
constexpr std::size_t kMostSharedStrings = 1 << 22;

std::optional<std::string_view> AttributeOf(const std::vector<XmlAttribute>& attributes,
                                            std::string_view local, bool inNamespace = false) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name.local == local && attribute.name.space.empty() != inNamespace) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

// A relationship's target, which is relative to the part's folder unless it starts at the
// package's root.
std::string Resolve(std::string_view folder, std::string_view target) {
    if (!target.empty() && target[0] == '/') {
        return std::string(target.substr(1));
    }
    return std::string(folder) + std::string(target);
}

struct Relationship {
    std::string type;  // its last segment: "officeDocument", "sharedStrings"
    std::string target;
};

// The relationships of a part, by Id.
std::vector<std::pair<std::string, Relationship>> RelationshipsIn(ZipArchive& zip,
                                                                  const std::string& path) {
    std::vector<std::pair<std::string, Relationship>> found;
    XmlReader reader(path, [&](const XmlName& element,
                                         const std::vector<XmlAttribute>& attributes) {
                                if (element.local != "Relationship") {
                                    return;
                                }
                                const std::string_view type = AttributeOf(attributes, "Type").value_or("");
                                found.push_back(
                                    {std::string(AttributeOf(attributes, "Id").value_or("")),
                                     {std::string(type.substr(type.rfind('/') + 1)),
                                      std::string(AttributeOf(attributes, "Target").value_or(""))}});
                            });
    if (!zip.read(path, kLargestSmallPart, path, [&](std::string_view piece) { reader.parse(piece); })) {
        throw Exception("the workbook is damaged: it has no " + path);
    }
    reader.finish();
    return found;
}

// The column of a cell reference ("AB12" is 27), or nothing for a reference without one.
std::optional<std::size_t> ColumnOf(std::string_view reference) {
    std::size_t column = 0;
    std::size_t letters = 0;
    for (const char c : reference) {
        if (c < 'A' || c > 'Z') {
            break;
        }
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        if (++letters > 3) {
            return std::nullopt;
        }
    }
    return letters == 0 ? std::nullopt : std::optional(column - 1);
}

std::optional<std::size_t> NumberOf(std::string_view text) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number)
                                                                   : std::nullopt;
}

}  // namespace

XlsxSheet::XlsxSheet(ZipArchive& zip) : zip_(zip) {}

std::string XlsxSheet::sheetPath() {
    std::string workbook = "xl/workbook.xml";
    for (const auto& [id, relationship] : RelationshipsIn(zip_, "_rels/.rels")) {
        if (relationship.type == "officeDocument") {
            workbook = Resolve("", relationship.target);
        }
    }
    const std::size_t slash = workbook.rfind('/');
    workbookFolder_ = slash == std::string::npos ? "" : workbook.substr(0, slash + 1);
    const auto relationships = RelationshipsIn(
        zip_, workbookFolder_ + "_rels/" + workbook.substr(workbookFolder_.size()) + ".rels");

    std::optional<std::string> sheetId;
    XmlReader reader("workbook", [&](const XmlName& element,
                                               const std::vector<XmlAttribute>& attributes) {
                         const std::string_view state = AttributeOf(attributes, "state").value_or("");
                         if (element.local == "sheet" && !sheetId && state != "hidden" &&
                             state != "veryHidden") {
                             sheetId = AttributeOf(attributes, "id", true).value_or("");
                         }
                     });
    if (!zip_.read(workbook, kLargestSmallPart, "workbook",
                   [&](std::string_view piece) { reader.parse(piece); })) {
        throw Exception("the workbook is damaged: it has no " + workbook);
    }
    reader.finish();
    if (!sheetId) {
        throw Exception("the workbook has no sheet that is not hidden");
    }
    std::string sheet;
    for (const auto& [id, relationship] : relationships) {
        if (id == *sheetId) {
            sheet = Resolve(workbookFolder_, relationship.target);
        }
        if (relationship.type == "sharedStrings") {
            sharedStringsPath_ = Resolve(workbookFolder_, relationship.target);
        }
    }
    if (sheet.empty()) {
        throw Exception("the workbook is damaged: its first sheet is not in the package");
    }
    return sheet;
}

void XlsxSheet::readSharedStrings(const std::string& path) {
    bool phonetic = false;  // a reading guide above East Asian text, no part of the string
    bool inText = false;
    XmlReader reader(
        "shared strings",
        {.start =
             [&](const XmlName& element, const std::vector<XmlAttribute>&) {
                 if (element.local == "si") {
                     if (sharedStrings_.size() == kMostSharedStrings) {
                         throw Exception("the workbook holds more than " +
                                         std::to_string(kMostSharedStrings) +
                                         " texts, more than any table");
                     }
                     sharedStrings_.emplace_back();
                 } else if (element.local == "rPh") {
                     phonetic = true;
                 } else if (element.local == "t") {
                     inText = !phonetic && !sharedStrings_.empty();
                 }
             },
         .end =
             [&](const XmlName& element) {
                 if (element.local == "rPh") {
                     phonetic = false;
                 } else if (element.local == "t") {
                     inText = false;
                 }
             },
         .text =
             [&](std::string_view text) {
                 if (inText) {
                     SheetRows::AppendKept(sharedStrings_.back(), text);
                 }
             }});
    zip_.read(path, kLargestSharedStrings, "shared strings",
              [&](std::string_view piece) { reader.parse(piece); });
    reader.finish();
}

void XlsxSheet::read(SheetRows& rows) {
    const std::string sheet = sheetPath();
    if (!sharedStringsPath_.empty()) {
        readSharedStrings(sharedStringsPath_);
    }
    std::size_t line = 0;
    std::size_t column = 0;
    std::string type;
    std::string value;   // of <v>
    std::string inline_;  // of <is>
    bool inValue = false;
    bool inInline = false;
    bool inText = false;
    bool phonetic = false;
    const auto endCell = [&] {
        if (type == "s") {
            if (value.empty()) {
                return;
            }
            const auto index = NumberOf(value);
            if (!index || *index >= sharedStrings_.size()) {
                throw Exception("the workbook is damaged: row " + std::to_string(line) +
                                " names a text it does not hold");
            }
            rows.cell(column, sharedStrings_[*index], false);
        } else if (type == "inlineStr") {
            rows.cell(column, inline_, false);
        } else if (type == "str") {
            rows.cell(column, value, false);
        } else if (type == "b") {
            rows.cell(column, value.empty() ? "" : value == "0" ? "FALSE" : "TRUE", true);
        } else if (type == "e" || type == "d") {
            rows.cell(column, value, true);
        } else {
            rows.cell(column, SheetRows::NumberText(value), true);
        }
    };
    XmlReader reader(
        "sheet",
        {.start =
             [&](const XmlName& element, const std::vector<XmlAttribute>& attributes) {
                 if (element.local == "row") {
                     const auto number = NumberOf(AttributeOf(attributes, "r").value_or(""));
                     line = number ? *number : line + 1;
                     column = static_cast<std::size_t>(-1);
                     rows.startRow(line);
                 } else if (element.local == "c") {
                     const auto at = ColumnOf(AttributeOf(attributes, "r").value_or(""));
                     column = at ? *at : column + 1;
                     type = AttributeOf(attributes, "t").value_or("n");
                     value.clear();
                     inline_.clear();
                 } else if (element.local == "v") {
                     inValue = true;
                 } else if (element.local == "is") {
                     inInline = true;
                 } else if (element.local == "t") {
                     inText = true;
                 } else if (element.local == "rPh") {
                     phonetic = true;
                 }
             },
         .end =
             [&](const XmlName& element) {
                 if (element.local == "row") {
                     rows.endRow();
                 } else if (element.local == "c") {
                     endCell();
                 } else if (element.local == "v") {
                     inValue = false;
                 } else if (element.local == "is") {
                     inInline = false;
                 } else if (element.local == "t") {
                     inText = false;
                 } else if (element.local == "rPh") {
                     phonetic = false;
                 }
             },
         .text =
             [&](std::string_view text) {
                 if (inValue) {
                     SheetRows::AppendKept(value, text);
                 } else if (inInline && inText && !phonetic) {
                     SheetRows::AppendKept(inline_, text);
                 }
             }});
    zip_.read(sheet, kLargestSheet, "sheet", [&](std::string_view piece) { reader.parse(piece); });
    reader.finish();
}

}  // namespace stadedit
