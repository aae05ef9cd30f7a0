#include "datafiles/club_changes.h"

namespace stadedit {

void ClubChanges::add(std::uint32_t index, const TClubRec& read) {
    changes_.push_back({index, read.StadiumId});
}

TClubRec ClubChanges::read(std::size_t change, const TClubRec& edited) const {
    TClubRec record = edited;
    record.StadiumId = changes_[change].stadiumId;
    return record;
}

}  // namespace stadedit
