#include "datafiles/club_changes.h"

#include <algorithm>

namespace stadedit {

void ClubChanges::add(std::uint32_t index, const TClubRec& read) {
    changes_.push_back({index, read.StadiumId});
}

TClubRec ClubChanges::read(std::size_t change, const TClubRec& edited) const {
    TClubRec record = edited;
    record.StadiumId = changes_[change].stadiumId;
    return record;
}

void ClubChanges::sortByRecord() {
    // A table is mostly in record order already, and sorting moves every change.
    const auto inRecordOrder = [](const Change& a, const Change& b) { return a.index < b.index; };
    if (!std::is_sorted(changes_.begin(), changes_.end(), inRecordOrder)) {
        std::sort(changes_.begin(), changes_.end(), inRecordOrder);
    }
}

}  // namespace stadedit
