#include "editor/integer_text.h"

#include <gtest/gtest.h>

#include "editor/convert_error.h"
#include "tests/support/case_name.h"
#include "tests/support/messages.h"

namespace stadedit {
namespace {

using testing::CaseName;
using testing::NotAnInteger;

struct ValidCase {
    std::string text;
    std::int32_t value;
};

class DecimalTextToIntegerAccepts : public ::testing::TestWithParam<ValidCase> {};

TEST_P(DecimalTextToIntegerAccepts, TheNumberTheTextSpells) {
    EXPECT_EQ(DecimalTextToInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTextToIntegerAccepts,
    ::testing::Values(ValidCase{"42", 42}, ValidCase{" 42", 42}, ValidCase{"   7", 7},
                      ValidCase{"-17", -17}, ValidCase{"+5", 5}, ValidCase{"007", 7},
                      ValidCase{"0", 0}, ValidCase{"-0", 0}, ValidCase{"2147483647", 2147483647},
                      ValidCase{"-2147483648", INT32_MIN},
                      ValidCase{"000000000002147483647", 2147483647}, ValidCase{"$1F", 31},
                      ValidCase{"0x1f", 31}, ValidCase{"x1F", 31}, ValidCase{"X1f", 31},
                      ValidCase{"0X1F", 31}, ValidCase{"  $a", 10}, ValidCase{"$FFFFFFFF", -1},
                      ValidCase{"$80000000", INT32_MIN}, ValidCase{"$7FFFFFFF", 2147483647},
                      ValidCase{"$0000000000FFFFFFFF", -1}, ValidCase{"0x0", 0}),
    [](const auto& info) { return CaseName(info.param.text); });

class DecimalTextToIntegerRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(DecimalTextToIntegerRefuses, WithTheWholeTextInTheMessage) {
    const std::string& text = GetParam();
    try {
        DecimalTextToInteger(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), NotAnInteger(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalTextToIntegerRefuses,
                         ::testing::Values("", " ", "   ", "42 ", "- 5", "-$10", "+0x10", "12,000",
                                           "2147483648", "-2147483649", "$100000000", "-", "+", "$",
                                           "x", "X", "0x", "0X", "\t42", "4 2", "1e3", "0x1g",
                                           "$-1", "--5", "+-5", "abc", "12.5"),
    [](const auto& info) { return CaseName(info.param); });

struct TextCase {
    std::int32_t value;
    std::string text;
};

class IntegerToDecimalTextWrites : public ::testing::TestWithParam<TextCase> {};

TEST_P(IntegerToDecimalTextWrites, TheShortestDecimalText) {
    EXPECT_EQ(IntegerToDecimalText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerToDecimalTextWrites,
                         ::testing::Values(TextCase{0, "0"}, TextCase{42, "42"}, TextCase{-5, "-5"},
                                           TextCase{12000, "12000"},
                                           TextCase{INT32_MAX, "2147483647"},
                                           TextCase{INT32_MIN, "-2147483648"}),
    [](const auto& info) { return CaseName(info.param.text); });

}  // namespace
}  // namespace stadedit
