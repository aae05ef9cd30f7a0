#include "spreadsheet/csv.h"

#include <gtest/gtest.h>

#include "datafiles/exception.h"
#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

// The rows of a whole comma-separated text.
std::vector<TableRow> ParseCsv(std::string_view text) {
    std::vector<TableRow> rows;
    CsvReader reader(',', [&rows](const TableRow& row) { rows.push_back(row); });
    reader.read(text);
    reader.finish();
    return rows;
}

// A tab-separated table's quotes: a field quoted as a whole is read as CSV quotes it, a quote
// inside a field that does not start with one is a letter, as TSV writers leave it.
TEST(CsvReaderTest, ReadsATabSeparatedTablesQuotesEitherWayItIsWritten) {
    std::vector<TableRow> rows;
    CsvReader reader('\t', [&rows](const TableRow& row) { rows.push_back(row); });
    reader.read("0\tEst \"Big\" Park\r\n1\t\"The \"\"Den\"\"\"\r\n");
    reader.finish();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"0", "Est \"Big\" Park"}));
    EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"1", "The \"Den\""}));
    EXPECT_THROW(ParseCsv("0,Est \"Big\" Park\r\n"), Exception);
}

struct Field {
    std::string text;
    std::string written;
};

class CsvFieldWriting : public ::testing::TestWithParam<Field> {};

// Every field read back is the text written, spaces and quotes included, after the fields
// already in the row.
TEST_P(CsvFieldWriting, QuotesEveryTextAndReadsBackTheSame) {
    std::string row(2 + kMostCsvFieldBytes(GetParam().text.size()), '\0');
    row.replace(0, 2, "7,");
    row.resize(WriteCsvField(GetParam().text, row.data() + 2) - row.data());
    EXPECT_EQ(row, "7," + GetParam().written);
    const auto rows = ParseCsv(row + ",x\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"7", GetParam().text, "x"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvFieldWriting,
                         ::testing::Values(Field{"Harbour Park", "\"Harbour Park\""},
                                           Field{"Park, Lower", "\"Park, Lower\""},
                                           Field{"Park; Lower", "\"Park; Lower\""},
                                           Field{"The \"Den\"", "\"The \"\"Den\"\"\""},
                                           Field{" Spaced ", "\" Spaced \""},
                                           Field{"Two\nLines", "\"Two\nLines\""},
                                           Field{"", "\"\""}),
    [](const auto& info) { return CaseName(info.param.text); });

struct LineEnds {
    std::string what;
    std::string text;
    std::string quotedBreak;
};

class CsvLines : public ::testing::TestWithParam<LineEnds> {};

// The same rows, whichever line ends a program wrote, and whether the text comes whole (its
// lines without quotes split directly) or a byte at a time (every byte through libcsv, and a
// CRLF cut in two between pieces counted once); a quoted line break counts as a line.
TEST_P(CsvLines, EachRowKnowsTheLineItStartsOn) {
    const std::string& text = GetParam().text;
    for (const std::size_t piece : {std::size_t{1}, text.size()}) {
        std::vector<TableRow> rows;
        CsvReader reader(',', [&rows](const TableRow& row) { rows.push_back(row); });
        for (std::size_t at = 0; at < text.size(); at += piece) {
            reader.read(std::string_view(text).substr(at, piece));
        }
        reader.finish();
        ASSERT_EQ(rows.size(), 3u) << "pieces of " << piece;
        EXPECT_EQ(rows[0].fields, (std::vector<std::string>{" a", "b ", ""}));
        EXPECT_EQ(rows[1].fields,
                  (std::vector<std::string>{"one" + GetParam().quotedBreak + "two", "c"}));
        EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"d", "", "e"}));
        EXPECT_EQ(rows[0].line, 1u);
        EXPECT_EQ(rows[1].line, 3u);
        EXPECT_EQ(rows[2].line, 6u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLines,
    ::testing::Values(LineEnds{"LF", " a,b ,\n\n\"one\ntwo\",c\n,,\nd,,e", "\n"},
                      LineEnds{"CR", " a,b ,\r\r\"one\rtwo\",c\r,,\rd,,e\r", "\r"},
                      LineEnds{"CRLF", " a,b ,\r\n\r\n\"one\r\ntwo\",c\r\n,,\r\nd,,e\r\n", "\r\n"}),
    [](const auto& info) { return info.param.what; });

struct Refused {
    std::string what;
    std::string text;
    std::string message;
};

class CsvRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CsvRefuses, WhatItCannotReadNamingTheLine) {
    try {
        ParseCsv(GetParam().text);
        ADD_FAILURE() << "read";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRefuses,
    ::testing::Values(
        Refused{"QuoteNeverClosed", "a,b\n1,\"Harbour\n2,3\n",
                "line 2: a quoted field is never closed"},
        Refused{"QuoteInsideAField", "a,b\r1,Har\"bour\r",
                "line 2: the quotes do not pair up: a field with a quote, separator or line "
                "break in it is quoted as a whole, and each quote inside it is doubled"},
        Refused{"FieldLongerThanAnyValue", "a,b\n1," + std::string(513, 'x') + "\n",
                "line 2: a field is longer than 512 bytes, longer than any value a table holds"},
        // Refused where libcsv stops growing its buffer, long before the line ends.
        Refused{"LineWithoutEnd", "a,b\n1," + std::string(1 << 24, 'x'),
                "line 2: a field is longer than 512 bytes, longer than any value a table holds"},
        Refused{"QuotedFieldWithoutEnd", "a,b\n1,\"" + std::string(1 << 20, '\n'),
                "line 2: a field is longer than 512 bytes, longer than any value a table holds"},
        Refused{"RowOfEndlessSeparators", "a,b\n" + std::string(1 << 20, ','),
                "line 2: a row of more than 256 fields"},
        Refused{"LineOfTooManyFields", "a,b\n" + std::string(300, ',') + "\n",
                "line 2: a row of more than 256 fields"},
        // The first limit the row reaches, however far the text was read beyond it.
        Refused{"TooManyFieldsThenALongOne",
                "a,b\n\"q\"" + std::string(300, ',') + std::string(2000, 'x') + "\n",
                "line 2: a row of more than 256 fields"},
        Refused{"TooManyFieldsTheLastOfThemTooLong",
                "a,b\n" + std::string(256, ',') + std::string(2000, 'x') + "\n",
                "line 2: a field is longer than 512 bytes, longer than any value a table holds"},
        Refused{"ALongFieldThenTooManyFields",
                "a,b\n" + std::string(600, 'x') + std::string(300, ',') + "\n",
                "line 2: a field is longer than 512 bytes, longer than any value a table holds"}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
