#include "datafiles/stadium_changes.h"

#include <cstring>

namespace stadedit {

void StadiumChanges::add(std::uint32_t index, const TStadiumRec& read, const TStadiumRec& edited) {
    std::uint32_t name = kNameUnchanged;
    if (std::memcmp(&read.Name, &edited.Name, sizeof read.Name) != 0) {
        // Taken before the push, so it is the old name's own position: 0 for the first changed
        // name, 1 for the next.
        name = static_cast<std::uint32_t>(names_.size());
        names_.push_back(read.Name);
    }
    changes_.push_back({index, read.Capacity, read.Seating, read.CityId, read.NearbyId, name,
                        read.Covered, read.Heating});
}

TStadiumRec StadiumChanges::read(std::size_t change, const TStadiumRec& edited) const {
    const Change& kept = changes_[change];
    // Whatever is not kept comes from `edited`, so it must be the same record's edit.
    TStadiumRec record = edited;
    record.Capacity = kept.capacity;
    record.Seating = kept.seating;
    record.CityId = kept.cityId;
    record.NearbyId = kept.nearbyId;
    record.Covered = kept.covered;
    record.Heating = kept.heating;
    if (kept.name != kNameUnchanged) {
        record.Name = names_[kept.name];
    }
    return record;
}

}  // namespace stadedit
