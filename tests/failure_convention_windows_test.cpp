#include <gtest/gtest.h>

#include <string>

#include "ui_win32/failure_convention.h"

namespace {

struct FailureTextCase {
    const wchar_t* message;
    const wchar_t* shown;
};

class FailureText : public ::testing::TestWithParam<FailureTextCase> {};

TEST_P(FailureText, GainsAFullStopAfterACharacterAboveTheFullStop) {
    EXPECT_EQ(stadedit::FailureText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FailureText,
    ::testing::Values(FailureTextCase{L"File not found", L"File not found."},
                      FailureTextCase{L"I/O error 1117", L"I/O error 1117."},
                      FailureTextCase{L"Done.", L"Done."},
                      FailureTextCase{L"Stop!", L"Stop!"},
                      FailureTextCase{L"(see above)", L"(see above)"},
                      FailureTextCase{L"a-", L"a-"},
                      FailureTextCase{L"'Łódź'", L"'Łódź'"},
                      FailureTextCase{L"Łódź", L"Łódź."},
                      FailureTextCase{L"", L""}));

}  // namespace
