#include "table/csv.h"

#include <gtest/gtest.h>

namespace stadedit {
namespace {

struct Field {
    std::string text;
    std::string written;
};

class CsvFieldWriting : public ::testing::TestWithParam<Field> {};

// Every field read back is the text written, spaces and quotes included.
TEST_P(CsvFieldWriting, QuotesOnlyWhatMustBeAndReadsBackTheSame) {
    EXPECT_EQ(CsvField(GetParam().text), GetParam().written);
    const auto rows = ParseCsv(CsvField(GetParam().text) + ",x\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{GetParam().text, "x"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvFieldWriting,
                         ::testing::Values(Field{"Harbour Park", "Harbour Park"},
                                           Field{"Park, Lower", "\"Park, Lower\""},
                                           Field{"The \"Den\"", "\"The \"\"Den\"\"\""},
                                           Field{" Spaced ", "\" Spaced \""},
                                           Field{"Two\nLines", "\"Two\nLines\""}));

TEST(Csv, EachRowKnowsTheLineItStartsOn) {
    const auto rows = ParseCsv("a,b\n\"one\ntwo\",c\nd,e");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].fields[0], "one\ntwo");
    EXPECT_EQ(rows[2].line, 4u);
}

}  // namespace
}  // namespace stadedit
