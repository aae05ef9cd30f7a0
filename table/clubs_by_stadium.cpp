/*
 * The constructor resolves each club's StadiumId to a stadium index, then lays the club indexes
 * out in one list with a start offset per stadium. The two lookups only read these arrays. Neither
 * checks its argument, so a caller passes an index below the size of the span the constructor was
 * given.
 */
#include "table/clubs_by_stadium.h"

namespace stadedit {

// Grouped by counting, in two passes over the clubs, so that the clubs of a stadium lie
// together in file order without a container per stadium.
ClubsByStadium::ClubsByStadium(std::span<const TStadiumRec> stadiums,
                               const RecordsById<TStadiumRec>& byId,
                               std::span<const TClubRec> clubs)
    : stadiumOfClub_(clubs.size(), kNoStadium), firstClub_(stadiums.size() + 1, 0) {
    for (std::size_t club = 0; club < clubs.size(); ++club) {
        if (const TStadiumRec* stadium = byId.find(clubs[club].StadiumId.get())) {
            // Gives an index only because `byId` points into the same array as `stadiums`.
            const auto index = static_cast<std::uint32_t>(stadium - stadiums.data());
            stadiumOfClub_[club] = index;
            // Counted one slot up, so that the running sum makes starts of the counts: 2, 0 and 3
            // clubs give 0, 2, 0, 3, then 0, 2, 2, 5.
            ++firstClub_[index + 1];
        }
    }
    for (std::size_t s = 0; s < stadiums.size(); ++s) {
        firstClub_[s + 1] += firstClub_[s];
    }
    clubs_.resize(firstClub_.back());
    std::vector<std::uint32_t> next(firstClub_.begin(), firstClub_.end() - 1);
    for (std::size_t club = 0; club < clubs.size(); ++club) {
        if (const std::uint32_t stadium = stadiumOfClub_[club]; stadium != kNoStadium) {
            clubs_[next[stadium]++] = static_cast<std::uint32_t>(club);
        }
    }
}

std::span<const std::uint32_t> ClubsByStadium::clubsAt(std::size_t stadium) const {
    return std::span(clubs_).subspan(firstClub_[stadium],
                                     firstClub_[stadium + 1] - firstClub_[stadium]);
}

std::optional<std::size_t> ClubsByStadium::stadiumOf(std::size_t club) const {
    if (stadiumOfClub_[club] == kNoStadium) {
        return std::nullopt;
    }
    return stadiumOfClub_[club];
}

}  // namespace stadedit
