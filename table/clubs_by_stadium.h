#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"
#include "table/records_by_id.h"

namespace stadedit {

// Which clubs play at which stadium: a club plays at the first record of its StadiumId, the
// one the window's search by team shows. Built once, for every stadium and club of a folder.
class ClubsByStadium {
public:
    ClubsByStadium(std::span<const TStadiumRec> stadiums, const RecordsById<TStadiumRec>& byId,
                   std::span<const TClubRec> clubs);

    // The indexes in club.dat of the clubs that play at stadium record `stadium`, in file order.
    std::span<const std::uint32_t> clubsAt(std::size_t stadium) const;
    // The stadium record that club `club` plays at; nothing when no stadium has its StadiumId.
    std::optional<std::size_t> stadiumOf(std::size_t club) const;

private:
    static constexpr std::uint32_t kNoStadium = UINT32_MAX;

    std::vector<std::uint32_t> stadiumOfClub_;
    // The clubs of stadium s are clubs_[firstClub_[s]] up to clubs_[firstClub_[s + 1]].
    std::vector<std::uint32_t> firstClub_;
    std::vector<std::uint32_t> clubs_;
};

}  // namespace stadedit
