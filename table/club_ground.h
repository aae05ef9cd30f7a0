#pragma once

#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"
#include "table/records_by_id.h"

namespace stadedit {

// The stadium a club plays at: the first record of its StadiumId, the one the window's search
// by team shows; none when no stadium has that Id.
inline const TStadiumRec* GroundOf(const TClubRec& club, const RecordsById<TStadiumRec>& stadiums) {
    return stadiums.find(club.StadiumId.get());
}

}  // namespace stadedit
