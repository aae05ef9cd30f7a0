#include "spreadsheet/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace stadedit {
namespace {

struct Case {
    std::string what;
    std::string text;
    std::string shown;
};

class PrintableShows : public ::testing::TestWithParam<Case> {};

// A message quotes a table as it is: its UTF-8 kept, any other byte read as Windows-1252, so
// that the whole message is UTF-8 a terminal shows.
TEST_P(PrintableShows, Utf8AsItIsAndOtherBytesAsWindows1252) {
    EXPECT_EQ(Printable(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableShows,
    ::testing::Values(Case{"Ascii", "Harbour Park", "Harbour Park"},
                      Case{"Utf8", "K\xC3\xBChlbrook \xE2\x88\x92 \xF0\x9F\x8F\x9F",
                           "K\xC3\xBChlbrook \xE2\x88\x92 \xF0\x9F\x8F\x9F"},
                      Case{"Windows1252", "Sankt \xC4mmerbi", "Sankt \xC3\x84mmerbi"},
                      Case{"BothInOneMessage", "'K\xFChl' is not 'K\xC3\xBChl'",
                           "'K\xC3\xBChl' is not 'K\xC3\xBChl'"},
                      Case{"SequenceCutShort", "ab\xE2\x88", "ab\xC3\xA2\xCB\x86"},
                      Case{"OverlongForm", "\xC0\x80", "\xC3\x80\xE2\x82\xAC"},
                      Case{"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
