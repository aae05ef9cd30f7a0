#include "spreadsheet/spreadsheet_conversion.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

struct Change {
    std::string before;
    std::string after;
    std::string cause;  // empty: a rename of the user's own
};

class SpreadsheetConversions : public ::testing::TestWithParam<Change> {};

TEST_P(SpreadsheetConversions, AreToldFromTheUsersOwnRenames) {
    const auto conversion = SpreadsheetConversion(GetParam().before, GetParam().after);
    EXPECT_EQ(conversion ? conversion->cause : "", GetParam().cause)
        << "'" << GetParam().before << "' -> '" << GetParam().after << "'";
}

constexpr auto kNumbers = "as spreadsheets turn text into numbers";
constexpr auto kDates = "as spreadsheets turn text into dates";
constexpr auto kSpaces = "as spreadsheets trim the spaces around a text";
constexpr auto kTruth = "as spreadsheets turn text into truth values";
constexpr auto kCharacterSet =
    "as happens when a spreadsheet opens the table in the wrong character set";
constexpr auto kMissing = "as scripts read it as a missing value";
constexpr auto kQuestionMarks =
    "as spreadsheets write '?' for what their character set cannot hold";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadsheetConversions,
    ::testing::Values(Change{"0711", "711", kNumbers}, Change{"711", "711.0", kNumbers},
                      Change{"711", "7.11E+02", kNumbers}, Change{"12000", "12,000", kNumbers},
                      Change{"12000", "12.000", kNumbers},
                      Change{"1234567890123", "1.23457E+12", kNumbers},
                      Change{"1.5", "1,5", kNumbers}, Change{"May 1", "01/05/2026", kDates},
                      Change{"May 1", "05/01/26", kDates}, Change{"May 1", "2026-05-01", kDates},
                      Change{"3/4", "2026-04-03", kDates}, Change{"3/4", "04.03.2026", kDates},
                      Change{"1-May", "1-May-26", kDates}, Change{"1.5.", "01/05/2026", kDates},
                      Change{"3/4", "45385", kDates},  // 3 April 2024, as a serial day number
                      Change{" Spaced ", "Spaced", kSpaces}, Change{" Spaced", "Spaced", kSpaces},
                      Change{"Spaced ", "Spaced", kSpaces}, Change{"(12)", "-12", kNumbers},
                      Change{"Mar-2024", "Mar-24", kDates}, Change{"March 2024", "Mar-24", kDates},
                      Change{"Mar-2024", "03/01/2024", kDates},
                      Change{"Mar-2024", "45352", kDates},  // 1 March 2024
                      Change{"true", "TRUE", kTruth}, Change{"False", "FALSE", kTruth},
                      Change{"K\u00FChlbrook", "K\u00C3\u00BChlbrook", kCharacterSet},
                      Change{"K\u00C3\u00BChlbrook", "K\u00FChlbrook", kCharacterSet},
                      Change{"Caf\u00C3\u00A9 Park", "Caf\u00E9 Park", kCharacterSet},
                      Change{"Ab\u0081c", "Ab?c", kQuestionMarks}, Change{"NA", "", kMissing},
                      Change{"null", "", kMissing},
                      // The user's own renames.
                      Change{"0711", "0712", ""}, Change{"0711", "Park 0711", ""},
                      Change{"1860", "1861", ""}, Change{"May 1", "May Park", ""},
                      Change{"May 1", "June 2", ""}, Change{"3/4", "3/4 Arena", ""},
                      Change{"Spaced", " Spaced ", ""}, Change{"Harbour Park", "Harbour", ""},
                      Change{"Park 3", "Park 3.0", ""}, Change{"Mar-2024", "Apr-24", ""},
                      Change{"true", "True Park", ""}, Change{"K\u00FChlbrook", "Kuhlbrook", ""},
                      Change{"Ab\u00E9c", "Ab?c", ""}, Change{"(12)", "12", ""},
                      Change{"Park", "", ""}, Change{"NA", "NA Park", ""}),
    [](const auto& info) { return CaseName(info.param.before + " as " + info.param.after); });

}  // namespace
}  // namespace stadedit
