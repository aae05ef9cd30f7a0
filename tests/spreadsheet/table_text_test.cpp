#include "spreadsheet/table_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "datafiles/exception.h"

namespace stadedit {
namespace {

// The size of the pieces TableText reads, where a unit or a surrogate pair can be cut.
constexpr std::size_t kPiece = 1 << 16;

enum ByteOrder { kLittleEndian, kBigEndian };

std::string Utf16(ByteOrder order, const std::u16string& units) {
    std::string bytes = order == kLittleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += order == kLittleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// After the mark, this many units leave room for one more in the first piece: a pair that
// follows is cut between its two units.
constexpr std::size_t kUnitsBeforeTheLastOfAPiece = (kPiece - 2) / 2 - 1;
const std::u16string kFill16(kUnitsBeforeTheLastOfAPiece, u'A');
const std::string kFill8(kUnitsBeforeTheLastOfAPiece, 'A');

struct Case {
    std::string what;
    std::string bytes;
    std::optional<std::string> text;  // nothing: refused
    bool marked;
};

class TableTextReads : public ::testing::TestWithParam<Case> {};

// Linux converts with ICU, Windows with the system's own functions: this table holds both.
TEST_P(TableTextReads, EachFormAsUtf8AndRefusesWhatIsNotUtf16) {
    std::istringstream in(GetParam().bytes);
    TableText text(in);
    std::string read;
    try {
        for (std::string_view piece; !(piece = text.next()).empty();) {
            read += piece;
        }
    } catch (const Exception& failure) {
        EXPECT_FALSE(GetParam().text) << failure.what();
        EXPECT_STREQ(failure.what(),
                     "the table starts with UTF-16's byte-order mark but is not UTF-16 text");
        return;
    }
    ASSERT_TRUE(GetParam().text);
    EXPECT_EQ(read, *GetParam().text);
    EXPECT_EQ(text.isMarkedUnicode(), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableTextReads,
    ::testing::Values(
        Case{"NoMarkAsItIs", "K\xFChlbrook", "K\xFChlbrook", false},
        Case{"Utf8MarkDropped", "\xEF\xBB\xBFK\xC3\xBChlbrook", "K\xC3\xBChlbrook", true},
        Case{"Utf16LittleEndian", Utf16(kLittleEndian, u"K\u00FChl,\U0001F3DF\r\n"),
             "K\xC3\xBChl,\xF0\x9F\x8F\x9F\r\n", true},
        Case{"Utf16BigEndian", Utf16(kBigEndian, u"K\u00FChl,\U0001F3DF\r\n"),
             "K\xC3\xBChl,\xF0\x9F\x8F\x9F\r\n", true},
        Case{"MarkAlone", Utf16(kLittleEndian, u""), "", true},
        Case{"PairAcrossTwoPieces", Utf16(kLittleEndian, kFill16 + u"\U0001F3DF"),
             kFill8 + "\xF0\x9F\x8F\x9F", true},
        Case{"PairAcrossTwoPiecesBigEndian", Utf16(kBigEndian, kFill16 + u"\U0001F3DFB"),
             kFill8 + "\xF0\x9F\x8F\x9F" + "B", true},
        Case{"UnpairedSurrogate", Utf16(kLittleEndian, {u'A', 0xDF9F, u'B'}), std::nullopt, true},
        Case{"HighSurrogateAtTheEnd", Utf16(kLittleEndian, {u'A', 0xD83C}), std::nullopt, true},
        Case{"HighSurrogateAtTheEndOfAWholePiece",
             Utf16(kLittleEndian, kFill16 + std::u16string{0xD83C}), std::nullopt, true},
        Case{"OddByteAtTheEnd", Utf16(kLittleEndian, u"AB") + "C", std::nullopt, true},
        // A script's second mark on top of the export's is no letter of the header.
        Case{"TwoUtf8MarksDropped", "\xEF\xBB\xBF\xEF\xBB\xBFRecord,Id\r\n", "Record,Id\r\n", true},
        // UTF-16 saved without its mark: the zeros beside the header's letters tell its order.
        Case{"Utf16LittleEndianWithoutMark",
             Utf16(kLittleEndian, u"Record,Name\r\n0,K\u00FChl\r\n").substr(2),
             "Record,Name\r\n0,K\xC3\xBChl\r\n", true},
        Case{"Utf16BigEndianWithoutMark",
             Utf16(kBigEndian, u"Record,Name\r\n0,K\u00FChl\r\n").substr(2),
             "Record,Name\r\n0,K\xC3\xBChl\r\n", true},
        Case{"ThreeBytesAreNoUtf16", std::string("R\0e", 3), std::string("R\0e", 3), false}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
