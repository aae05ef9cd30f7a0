#include "datafiles/windows1252.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <map>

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

std::string Utf8Of(UChar32 codePoint) {
    std::string utf8;
    icu::UnicodeString(codePoint).toUTF8String(utf8);
    return utf8;
}

// Unicode calls some characters ignorable, and converters may pass over them; a name or a
// folder with one in it is another name or folder, so each is either the code page's own byte
// (a soft hyphen) or refused, never dropped.
TEST(Windows1252, NoIgnorableCharacterIsDropped) {
    std::map<UChar32, std::string> ownBytes;
    for (int byte = 1; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        const icu::UnicodeString decoded = icu::UnicodeString::fromUTF8(Utf8FromWindows1252(bytes));
        ownBytes[decoded.char32At(0)] = bytes;
    }
    int ignorables = 0;
    for (UChar32 codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (!u_hasBinaryProperty(codePoint, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
            continue;
        }
        ++ignorables;
        const auto own = ownBytes.find(codePoint);
        const auto expected = own == ownBytes.end()
                                  ? std::nullopt
                                  : std::optional<std::string>("a" + own->second + "b");
        EXPECT_EQ(Windows1252FromUtf8("a" + Utf8Of(codePoint) + "b"), expected)
            << "U+" << std::hex << codePoint;
    }
    EXPECT_GT(ignorables, 4000);
}

}  // namespace
}  // namespace stadedit
