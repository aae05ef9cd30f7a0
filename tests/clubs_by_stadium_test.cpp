#include "table/clubs_by_stadium.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/records.h"

namespace stadedit {
namespace {

using testing::MakeClub;
using testing::MakeStadium;

// A club plays at the first record of its StadiumId, as the window's search by team finds it;
// a club whose StadiumId no record has plays nowhere; a stadium may have no club.
TEST(ClubsByStadium, GroupsEachClubAtTheFirstRecordOfItsStadiumIdInFileOrder) {
    const std::vector stadiums = {
        MakeStadium({.id = 7, .name = "Seven"}),
        MakeStadium({.id = 3, .name = "Three"}),
        MakeStadium({.id = 7, .name = "Seven Again"}),
        MakeStadium({.id = 9, .name = "Empty"}),
    };
    const std::vector clubs = {
        MakeClub("A", "A", 3), MakeClub("B", "B", 7),  MakeClub("C", "C", 42),
        MakeClub("D", "D", 3), MakeClub("E", "E", -1), MakeClub("F", "F", 7),
    };
    const RecordsById<TStadiumRec> byId(stadiums);
    const ClubsByStadium grounds(stadiums, byId, clubs);
    const auto clubsAt = [&](std::size_t stadium) {
        const auto at = grounds.clubsAt(stadium);
        return std::vector<std::uint32_t>(at.begin(), at.end());
    };
    EXPECT_EQ(clubsAt(0), (std::vector<std::uint32_t>{1, 5}));
    EXPECT_EQ(clubsAt(1), (std::vector<std::uint32_t>{0, 3}));
    EXPECT_EQ(clubsAt(2), std::vector<std::uint32_t>{});
    EXPECT_EQ(clubsAt(3), std::vector<std::uint32_t>{});
    const std::vector<std::optional<std::size_t>> expected = {1, 0, std::nullopt, 1, std::nullopt,
                                                              0};
    for (std::size_t club = 0; club < clubs.size(); ++club) {
        EXPECT_EQ(grounds.stadiumOf(club), expected[club]) << club;
    }
}

}  // namespace
}  // namespace stadedit
