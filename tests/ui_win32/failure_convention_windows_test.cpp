#include <gtest/gtest.h>

#include <string>

#include "ui_win32/failure_convention.h"

namespace {

struct FailureTextCase {
    const wchar_t* message;
    const wchar_t* shown;
};

// The rule itself is the shared one's; here, that no character is lost on the way to it and
// back, in or beyond the Basic Multilingual Plane.
class FailureText : public ::testing::TestWithParam<FailureTextCase> {};

TEST_P(FailureText, PassesTheMessageWholeToTheSharedRule) {
    EXPECT_EQ(stadedit::FailureText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FailureText,
    ::testing::Values(FailureTextCase{L"Łódź", L"Łódź."}, FailureTextCase{L"'Łódź'", L"'Łódź'"},
                      FailureTextCase{L"Kick-off \U0001F3DF", L"Kick-off \U0001F3DF."}));

}  // namespace
