#include "datafiles/windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace stadedit {
namespace {

struct Case {
    std::string what;
    std::string utf8;
    std::optional<std::string> bytes;
};

class Windows1252Encoding : public ::testing::TestWithParam<Case> {};

TEST_P(Windows1252Encoding, GivesTheCodePagesBytesOrNothing) {
    EXPECT_EQ(Windows1252FromUtf8(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Windows1252Encoding,
    ::testing::Values(Case{"Ascii", "Old Trafford", "Old Trafford"}, Case{"Empty", "", ""},
                      Case{"LettersOfTheCodePage", "Estádio Kühlbrook",
                           "Est\xE1"
                           "dio K\xFChlbrook"},
                      Case{"TheCodePagesOwnPlaceForTheEuroSign", "€ Park", "\x80 Park"},
                      Case{"DecomposedLetterComposedFirst", "Este\u0301vez", "Est\xE9vez"},
                      Case{"LetterOutsideTheCodePage", "Łódź", std::nullopt},
                      Case{"AccentWithNoComposedForm", "q\u0301", std::nullopt},
                      Case{"NotUtf8", "Caf\xE9", std::nullopt},
                      Case{"ZeroWidthSpace", "Gro\u200Bund", std::nullopt},
                      Case{"ByteOrderMark", "\uFEFFGround", std::nullopt},
                      Case{"VariationSelector", "Ground\uFE0F", std::nullopt},
                      Case{"SoftHyphenHasItsByte", "Ground\u00ADs", "Ground\xADs"}),
    [](const auto& info) { return info.param.what; });

// A name read from a file, shown and saved unchanged must keep every byte, even those the code
// page leaves unassigned.
TEST(Windows1252, EveryByteSurvivesDecodingAndEncodingAgain) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(bytes)), bytes) << "byte " << byte;
    }
}

// ---- One code page on every platform --------------------------------------------------------
// Linux converts with ICU, Windows with the system's own tables: both are held to the tables
// below, so that a name reads and saves the same bytes on either.

// What bytes 0x80 to 0x9F read as, the only ones where the code page is not Latin-1. The five
// it leaves unassigned read as the C1 control of the same number, as Windows reads them.
constexpr char32_t kBytes80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string Utf8Of(char32_t c) {
    if (c < 0x80) {
        return std::string(1, static_cast<char>(c));
    }
    if (c < 0x800) {
        return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

TEST(Windows1252, EveryByteReadsAsTheCharacterWindowsGivesIt) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character =
            byte >= 0x80 && byte <= 0x9F ? kBytes80To9F[byte - 0x80] : static_cast<char32_t>(byte);
        EXPECT_EQ(Utf8FromWindows1252(std::string(1, static_cast<char>(byte))), Utf8Of(character))
            << "byte " << byte;
    }
}

// Texts that a codec could be tempted to save as something else: a look-alike (best fit), a
// character left out, or a byte that reads back as another character.
TEST(Windows1252, RefusesEveryTextThatWouldNotReadBackAsItself) {
    for (const std::string text : {
             "\u0141\u00F3d\u017A",             // a letter outside the code page
             "q\u0301",                         // an accent with no composed form
             "Caf\xE9",                         // not UTF-8
             "\u221E",                          // infinity, which best fit makes "8"
             "\uFF21rena",                      // a full-width A, which best fit makes "A"
             "\u0100",                          // A with macron, which best fit makes "A"
             "\u2212" "5",                      // a minus sign, which best fit makes "-"
             "\u0080",                          // a C1 control whose byte reads as the euro sign
             "Old\u200BTrafford",               // a zero-width space
             "Old\u200DTrafford",               // a zero-width joiner
             "\uFEFFOld Trafford",              // a byte-order mark
             "Park\uFE0F",                      // a variation selector
             "Park \U0001F3DF",                 // outside the first 65,536 characters
         }) {
        EXPECT_EQ(Windows1252FromUtf8(text), std::nullopt) << text;
    }
}

TEST(Windows1252, ComposesFirstWhereTheComposedFormIsInTheCodePage) {
    for (const auto& [text, bytes] : {
             std::pair<std::string, std::string>{"A\u030Angstr\u00F6m", "\xC5ngstr\xF6m"},
             {"\u212B", "\xC5"},  // the Angstrom sign is the letter Å once composed
             {"\u20AC\u0081\u017D", "\x80\x81\x8E"},
         }) {
        EXPECT_EQ(Windows1252FromUtf8(text), bytes) << text;
    }
}

}  // namespace
}  // namespace stadedit
