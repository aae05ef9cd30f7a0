#include "datafiles/windows1252.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <map>
#include <optional>
#include <string>

// The codec on Linux, against ICU's list of the characters Unicode calls ignorable; Windows
// has no such list, and windows1252_test.cpp holds both codecs to a few of them.
namespace stadedit {
namespace {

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
