#include "editor/title_case.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

struct Case {
    std::string text;
    std::string titleCased;
};

class TitleCaseChanges : public ::testing::TestWithParam<Case> {};

TEST_P(TitleCaseChanges, OnlyAsciiLettersAtTheStartAndAfterASpace) {
    EXPECT_EQ(TitleCase(GetParam().text), GetParam().titleCased);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleCaseChanges,
    ::testing::Values(Case{"old harbour", "Old Harbour"}, Case{"st. james park", "St. James Park"},
                      Case{"OLD harbour", "OLD Harbour"}, Case{"de la rosa", "De La Rosa"},
                      Case{"aston-villa", "Aston-villa"}, Case{"mcKenzie park", "McKenzie Park"},
                      Case{"o'neill road", "O'neill Road"}, Case{"tab\tfield", "Tab\tfield"},
                      Case{"two  spaces", "Two  Spaces"}, Case{" leading", " Leading"},
                      Case{"trailing ", "Trailing "}, Case{"1st park", "1st Park"},
                      // Letters outside ASCII stay as they are: é (0xE9) is not raised to É.
                      Case{"\xE9toile park", "\xE9toile Park"},
                      Case{"est\xE1"
                           "dio \xFC",
                           "Est\xE1"
                           "dio \xFC"},
                      Case{"z", "Z"}, Case{"", ""}),
    [](const auto& info) { return CaseName(info.param.text); });

}  // namespace
}  // namespace stadedit
