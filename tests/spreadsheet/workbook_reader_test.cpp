#include "spreadsheet/workbook_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "datafiles/exception.h"
#include "tests/support/zip_entries.h"

namespace stadedit {
namespace {

using testing::ZipEntries;
using testing::ZipOf;

// A row as the reader gives it: its line, then each field, a value cell's marked with '#'.
std::string Shown(const TableRow& row) {
    std::string shown = std::to_string(row.line) + ":";
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        shown += (i > 0 ? "|" : "") + std::string(row.isValueCell(i) ? "#" : "") + row.fields[i];
    }
    return shown;
}

std::vector<std::string> RowsOf(const std::string& workbook) {
    std::vector<std::string> rows;
    ReadWorkbook(workbook, [&](const TableRow& row) { rows.push_back(Shown(row)); });
    return rows;
}

constexpr auto kMain = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
constexpr auto kRelationships =
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// A workbook as Excel lays one out: its sheets listed in xl/workbook.xml, each found through
// the relationships; `sheets` are the sheets' <sheetData> contents, the first `hidden` of them
// hidden.
std::string Xlsx(const std::vector<std::string>& sheets, const std::string& sharedStrings = "",
                 std::size_t hidden = 0) {
    ZipEntries entries{
        {"[Content_Types].xml", "<Types/>"},
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
         "</Relationships>"}};
    std::string list;
    std::string relationships =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        list += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rIdS" + n + "\"" +
                (i < hidden ? " state=\"hidden\"" : "") + "/>";
        relationships += "<Relationship Id=\"rIdS" + n +
                         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        entries["xl/worksheets/sheet" + n + ".xml"] = std::string("<worksheet ") + kMain +
                                                      "><sheetData>" + sheets[i] +
                                                      "</sheetData></worksheet>";
    }
    if (!sharedStrings.empty()) {
        relationships +=
            R"(<Relationship Id="rIdT" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/>)";
        entries["xl/sharedStrings.xml"] = sharedStrings;
    }
    entries["xl/_rels/workbook.xml.rels"] = relationships + "</Relationships>";
    entries["xl/workbook.xml"] = std::string("<x:workbook xmlns:x=\"") +
                                 "http://schemas.openxmlformats.org/spreadsheetml/2006/main\" " +
                                 kRelationships + "><x:sheets>" +
                                 [&] {
                                     std::string prefixed;
                                     for (std::size_t at = 0; at < list.size(); ++at) {
                                         prefixed += list[at];
                                         if (list[at] == '<') {
                                             prefixed += "x:";
                                         }
                                     }
                                     return prefixed;
                                 }() +
                                 "</x:sheets></x:workbook>";
    return ZipOf(entries);
}

constexpr auto kOdsNamespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0")";

// An OpenDocument spreadsheet whose tables are `tables`, each its rows' XML.
std::string Ods(const std::vector<std::string>& tables) {
    std::string body;
    for (const std::string& table : tables) {
        body += "<table:table table:name=\"T\">" + table + "</table:table>";
    }
    return ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml", std::string("<office:document-content ") + kOdsNamespaces +
                                      "><office:body><office:spreadsheet>" + body +
                                      "</office:spreadsheet></office:body>"
                                      "</office:document-content>"}});
}

TEST(WorkbookReaderTest, ReadsEachKindOfXlsxCellAsTheCsvExportWritesIt) {
    const std::string shared =
        std::string("<sst ") + kMain +
        "><si><t>Record</t></si><si><t xml:space=\"preserve\"> Spaced </t></si>"
        // rich text in runs, and a phonetic guide that is no part of the text
        "<si><r><t>Harb</t></r><r><rPr><b/></rPr><t>our</t></r><rPh><t>HA</t></rPh></si></sst>";
    const std::string sheet =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>Name</t></is></c></row>)"
        // a blank row, and rows and cells without references
        R"(<row r="3"><c r="A3"><v>1.2E4</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c></row>)"
        R"(<row><c r="B4" t="str"><f>A3&amp;"x"</f><v>12000x</v></c><c r="D4" t="b"><v>1</v></c>)"
        R"(<c r="E4" t="e"><v>#N/A</v></c><c r="F4" s="1"/><c r="G4"><v>13932.5</v></c></row>)";
    EXPECT_EQ(RowsOf(Xlsx({sheet}, shared)),
              (std::vector<std::string>{"1:Record||Name", "3:#12000| Spaced |Harbour",
                                        "4:|12000x||#TRUE|##N/A||#13932.5"}));
}

TEST(WorkbookReaderTest, ReadsTheFirstSheetThatIsNotHidden) {
    EXPECT_EQ(RowsOf(Xlsx({R"(<row r="1"><c r="A1" t="inlineStr"><is><t>lists</t></is></c></row>)",
                           R"(<row r="1"><c r="A1" t="inlineStr"><is><t>table</t></is></c></row>)"},
                          "", 1)),
              std::vector<std::string>{"1:table"});
}

TEST(WorkbookReaderTest, ReadsAnOdsSheetsValuesNotItsShownTexts) {
    const std::string table =
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>Re<text:span>cord</text:span></text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="string"><text:p>a<text:s text:c="3"/>b</text:p><text:p>second</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
        R"(<table:table-row><table:table-cell office:value-type="float" office:value="12000"><text:p>12,000</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="string"><office:annotation><text:p>a comment</text:p></office:annotation><text:p>Harbour</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="0" calcext:value-type="error"><text:p>#N/A</text:p></table:table-cell>)"
        R"(<table:covered-table-cell/><table:table-cell office:value-type="date" office:date-value="2026-05-01"><text:p>05/01/26</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="string"><text:p>twice</text:p></table:table-cell></table:table-row>)";
    EXPECT_EQ(RowsOf(Ods({table, R"(<table:table-row><table:table-cell office:value-type="string"><text:p>other sheet</text:p></table:table-cell></table:table-row>)"})),
              (std::vector<std::string>{"1:Record|||a   b\nsecond", "1048572:#12000|Harbour|#TRUE|##N/A||#2026-05-01",
                                        "1048573:twice", "1048574:twice"}));
}

// Shared strings that are well-formed XML all the way, as a zip bomb's would be: spaces
// deflate a thousandfold, so the archive is a few dozen KiB.
std::string SharedStringsPastTheirBound() {
    return "<sst>" + std::string(64 << 20, ' ') + "</sst>";
}

// The workbook is made when the case runs: the test program lists its cases at every start.
struct RefusedCase {
    const char* name;
    std::string (*workbook)();
    const char* message;
};

std::string PrintCaseName(const ::testing::TestParamInfo<RefusedCase>& info) {
    return info.param.name;
}

class WorkbookReaderRefusesTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WorkbookReaderRefusesTest, Refuses) {
    try {
        RowsOf(GetParam().workbook());
        FAIL() << "read";
    } catch (const Exception& refused) {
        EXPECT_NE(std::string(refused.what()).find(GetParam().message), std::string::npos)
            << refused.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileOrDamaged, WorkbookReaderRefusesTest,
    ::testing::Values(
        RefusedCase{"EntitiesOfADocumentType",
                    [] {
                        return Xlsx({"<row/>"},
                                    R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]><sst><si><t>&b;</t></si></sst>)");
                    },
                    "declares a document type"},
        RefusedCase{"PartThatUnpacksPastItsBound",
                    [] { return Xlsx({"<row/>"}, SharedStringsPastTheirBound()); },
                    "unpacks to more than 64 MiB"},
        RefusedCase{"CellBeyondTheLastColumnOfAnyTable",
                    [] {
                        return Ods({R"(<table:table-row><table:table-cell table:number-columns-repeated="16384" office:value-type="float" office:value="1"/></table:table-row>)"});
                    },
                    "beyond column 256"},
        RefusedCase{"CellLongerThanAnyValue",
                    [] {
                        return Xlsx({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                                     std::string(100000, 'x') + "</t></is></c></row>"});
                    },
                    "a cell longer than 512 bytes"},
        RefusedCase{"TextTheSharedStringsDoNotHold",
                    [] {
                        return Xlsx({R"(<row r="1"><c r="A1" t="s"><v>7</v></c></row>)"},
                                    "<sst><si><t>a</t></si></sst>");
                    },
                    "names a text it does not hold"},
        RefusedCase{"RowsOutOfOrder",
                    [] {
                        return Xlsx({R"(<row r="2"><c r="A2"><v>1</v></c></row><row r="2"><c r="A2"><v>1</v></c></row>)"});
                    },
                    "its row 2 comes after row 2"},
        RefusedCase{"ZipCutShort",
                    [] { return std::string("PK\x03\x04", 4) + std::string(100, 'x'); },
                    "no zip archive that can be read"},
        RefusedCase{"ZipOfNoWorkbook", [] { return ZipOf({{"readme.txt", "hello"}}); },
                    "no workbook"},
        RefusedCase{"OldExcelWorkbook",
                    [] { return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest"; },
                    "Excel 97-2003 workbook (.xls)"}),
    PrintCaseName);

TEST(WorkbookReaderTest, GivesBackATableThatOnlyStartsLikeAWorkbook) {
    std::istringstream csv("Record,Id\r\n");
    EXPECT_EQ(WholeWhenWorkbookLike(csv), std::nullopt);
    EXPECT_EQ(csv.get(), 'R');
    std::istringstream headed("Place,Id\r\n");
    const auto whole = WholeWhenWorkbookLike(headed);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, "Place,Id\r\n");
    EXPECT_FALSE(IsWorkbook(*whole));
}

}  // namespace
}  // namespace stadedit
