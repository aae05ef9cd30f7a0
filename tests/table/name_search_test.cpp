#include "table/name_search.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "datafiles/unencodable_text.h"
#include "tests/support/records.h"

namespace stadedit {
namespace {

using testing::MakeClub;
using testing::MakeStadium;

// Two records share Id 10: clubs of Id 10 play at the first, as the window's search by team
// shows it. "Wanderers" play at no stadium of the file.
const std::vector<TStadiumRec> kStadiums = {
    MakeStadium({.id = 10, .name = "Bramhall Park"}),
    MakeStadium({.id = 11, .name = "Stadion M\xFCnster"}),
    MakeStadium({.id = 12, .name = "Rovers Ground"}),
    MakeStadium({.id = 10, .name = "Second Ten"}),
    MakeStadium({.id = 14, .name = "Quiet Lane"}),
};
const std::vector<TClubRec> kClubs = {
    MakeClub("Bramhall Rovers", "Bramhall", 10),
    MakeClub("Preu\xDF"
             "en M\xFCnster",
             "M\xFCnster", 11),
    MakeClub("Athletic", "Ath", 12),
    MakeClub("Wanderers", "Wands", 99),
    MakeClub("Quiet Town", "Q. Rovers", 14),
};

struct Case {
    std::string what;
    std::string text;
    std::vector<std::uint32_t> stadiums;
    std::vector<std::uint32_t> clubs;
};

class NameSearchFinds : public ::testing::TestWithParam<Case> {};

// The clubs come a club a piece, as club.dat comes in pieces.
TEST_P(NameSearchFinds, StadiumsAndClubsByAnyOfTheirNames) {
    const RecordsById<TStadiumRec> byId(kStadiums);
    const NameSearch search(GetParam().text);
    const auto clubs = [](const auto& take) {
        for (std::size_t c = 0; c < kClubs.size(); ++c) {
            take(c, std::span(kClubs).subspan(c, 1));
        }
    };
    EXPECT_EQ(search.stadiumsIn(kStadiums, byId, clubs), GetParam().stadiums);
    std::vector<std::uint32_t> clubsFound;
    for (std::uint32_t c = 0; c < kClubs.size(); ++c) {
        if (search.findsClub(kClubs[c], byId)) {
            clubsFound.push_back(c);
        }
    }
    EXPECT_EQ(clubsFound, GetParam().clubs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameSearchFinds,
    ::testing::Values(
        // By the stadium's own name, and its clubs through it.
        Case{"ByStadiumName", "Park", {0}, {0}},
        Case{"ByAStadiumNameThatRepeatsAnId", "Second Ten", {3}, {}},
        // By a club's name or short name: the grounds they play at.
        Case{"ByClubName", "Bramhall Rovers", {0}, {0}}, Case{"ByShortName", "Q. Rovers", {4}, {4}},
        Case{"ByEveryKindOfName", "Rovers", {0, 2, 4}, {0, 2, 4}},
        Case{"AClubWithoutAGroundIsFoundAlone", "Wanderers", {}, {3}},
        // Title-cased as the window's search is, and nothing else: no case folded beyond it.
        Case{"TitleCasedAsTheWindowDoes", "bramhall rovers", {0}, {0}},
        Case{"CaseKeptBeyondTheTitleCasing", "ROVERS", {}, {}},
        Case{"ALowerCaseStartOfAWordInsideANameIsNotFound", "overs", {}, {}},
        Case{"AWordInsideANameIsFoundTitleCased", "lane", {4}, {4}},
        // Accented letters as they are, in the code page's bytes, composed first.
        Case{"WithAccents", "m\xC3\xBCnster", {1}, {1}},
        Case{"AnAccentGivenAsACombiningMark", "Mu\xCC\x88nster", {1}, {1}},
        Case{"NotWithoutTheAccent", "Munster", {}, {}},
        Case{"NorInOtherCase", "M\xC3\x9CNSTER", {}, {}},
        Case{"NothingForTextInNoName", "Harbour", {}, {}}),
    [](const auto& info) { return info.param.what; });

TEST(NameSearchRefuses, TextThatNoNameCanHold) {
    EXPECT_THROW(NameSearch("\xE6\x97\xA5\xE6\x9C\xAC"), EUnencodableText);
}

}  // namespace
}  // namespace stadedit
