#include "ui_common/failure_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

struct Case {
    std::string message;
    std::string shown;
};

class FailureTextEnds : public ::testing::TestWithParam<Case> {};

TEST_P(FailureTextEnds, WithAFullStopAfterACharacterAboveTheFullStop) {
    EXPECT_EQ(FailureText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FailureTextEnds,
                         ::testing::Values(Case{"File not found", "File not found."},
                                           Case{"I/O error 1117", "I/O error 1117."},
                                           Case{"Done.", "Done."}, Case{"Stop!", "Stop!"},
                                           Case{"(see above)", "(see above)"}, Case{"a-", "a-"},
                                           Case{"'x'", "'x'"},
                                           // In UTF-8: ź ends in a byte above the full stop, as
                                           // every character outside ASCII does.
                                           Case{"Łódź", "Łódź."}, Case{"'Łódź'", "'Łódź'"},
                                           Case{"", ""}),
    [](const auto& info) { return CaseName(info.param.message); });

}  // namespace
}  // namespace stadedit
