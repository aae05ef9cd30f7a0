#include "spreadsheet/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

// Linux checks and converts with ICU, Windows with the system's own functions: both are held
// to the tables below, so that a table reads the same on either.

struct Utf8Case {
    std::string what;
    std::string bytes;
    bool wellFormed;
};

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, TellsWellFormedUtf8FromEveryMalformedKind) {
    EXPECT_EQ(IsUtf8(GetParam().bytes), GetParam().wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Check,
    ::testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "Old Trafford", true},
                      Utf8Case{"Nul", std::string("A\0B", 3), true},
                      Utf8Case{"TwoBytes", "K\xC3\xBChlbrook", true},
                      Utf8Case{"ThreeBytes", "\xE2\x82\xAC Park", true},
                      Utf8Case{"FourBytes", "\xF0\x9F\x8F\x9F", true},
                      Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", true},
                      Utf8Case{"Noncharacter", "\xEF\xBF\xBE", true},
                      Utf8Case{"Windows1252Letter", "K\xFChlbrook", false},
                      Utf8Case{"LoneContinuationByte", "\x80", false},
                      Utf8Case{"OverlongTwoBytes", "\xC0\xAF", false},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                      Utf8Case{"OverlongFourBytes", "\xF0\x80\x80\xAF", false},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                      Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", false},
                      Utf8Case{"FiveBytes", "\xF8\x88\x80\x80\x80", false},
                      Utf8Case{"CutAtTheEnd", "Park \xE2\x82", false},
                      Utf8Case{"CutBeforeALetter", "\xE2\x82Park", false}),
    [](const auto& info) { return info.param.what; });

struct Utf16Case {
    std::string what;
    std::u16string units;
    std::optional<std::string> utf8;
};

class Utf16Conversion : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Conversion, GivesUtf8OrRefusesAnUnpairedSurrogate) {
    EXPECT_EQ(Utf8FromUtf16(GetParam().units), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Conversion,
    ::testing::Values(Utf16Case{"Empty", u"", ""},
                      Utf16Case{"Nul", std::u16string(u"A\0B", 3), std::string("A\0B", 3)},
                      Utf16Case{"Latin", u"K\u00FChlbrook", "K\xC3\xBChlbrook"},
                      Utf16Case{"EuroSign", u"\u20AC", "\xE2\x82\xAC"},
                      Utf16Case{"ByteOrderMarkInside", u"A\uFEFF", "A\xEF\xBB\xBF"},
                      Utf16Case{"SurrogatePair", u"\U0001F3DF", "\xF0\x9F\x8F\x9F"},
                      Utf16Case{"HighSurrogateAlone", {0xD83C}, std::nullopt},
                      Utf16Case{"HighSurrogateBeforeALetter", {0xD83C, u'A'}, std::nullopt},
                      Utf16Case{"LowSurrogateAlone", {u'A', 0xDF9F}, std::nullopt},
                      Utf16Case{"PairInTheWrongOrder", {0xDF9F, 0xD83C}, std::nullopt}),
    [](const auto& info) { return info.param.what; });

struct ShownCase {
    std::string what;
    std::string utf8;
    std::u16string units;
};

class Utf16ForShowing : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Utf16ForShowing, GivesUtf16WithSubstitutesForMalformedBytes) {
    EXPECT_EQ(Utf16FromUtf8(GetParam().utf8), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16ForShowing,
    ::testing::Values(ShownCase{"Empty", "", u""},
                      ShownCase{"Nul", std::string("A\0B", 3), std::u16string(u"A\0B", 3)},
                      ShownCase{"Latin", "K\xC3\xBChlbrook", u"K\u00FChlbrook"},
                      ShownCase{"EuroSign", "\xE2\x82\xAC", u"\u20AC"},
                      ShownCase{"FourBytesAsAPair", "\xF0\x9F\x8F\x9F", u"\U0001F3DF"},
                      ShownCase{"Windows1252Letter", "K\xFChlbrook", u"K\uFFFDhlbrook"},
                      ShownCase{"LoneContinuationByte", "\x80Park", u"\uFFFDPark"},
                      ShownCase{"CutAtTheEnd", "Park \xE2\x82", u"Park \uFFFD"},
                      ShownCase{"CutBeforeALetter", "\xE2\x82Park", u"\uFFFDPark"},
                      ShownCase{"OverlongTwoBytes", "\xC0\xAF", u"\uFFFD\uFFFD"}),
    [](const auto& info) { return info.param.what; });

// How many substitutes these take is each platform's own (ICU gives one a byte, Windows
// under Wine fewer): only that they become substitutes and nothing else, and that the text
// around them is kept.
class Utf16ForShowingOfNoScalarValue : public ::testing::TestWithParam<std::string> {};

TEST_P(Utf16ForShowingOfNoScalarValue, BecomeOnlySubstitutesAndKeepTheLettersAround) {
    const std::u16string units = Utf16FromUtf8("A" + GetParam() + "B");
    ASSERT_GE(units.size(), 3u);
    EXPECT_LE(units.size(), GetParam().size() + 2);
    EXPECT_EQ(units.front(), u'A');
    EXPECT_EQ(units.back(), u'B');
    EXPECT_EQ(units.find_first_not_of(u'\uFFFD', 1), units.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf16ForShowingOfNoScalarValue,
                         ::testing::Values("\xED\xA0\x80", "\xF4\x90\x80\x80"),
    [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace stadedit
