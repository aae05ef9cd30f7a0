#include "datafiles/windows1252.h"

#include <gtest/gtest.h>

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
                      Case{"NotUtf8", "Caf\xE9", std::nullopt}),
    [](const auto& info) { return info.param.what; });

// A name read from a file, shown and saved unchanged must keep every byte, even those the code
// page leaves unassigned.
TEST(Windows1252, EveryByteSurvivesDecodingAndEncodingAgain) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(bytes)), bytes) << "byte " << byte;
    }
}

}  // namespace
}  // namespace stadedit
