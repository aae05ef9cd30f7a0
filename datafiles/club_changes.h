#pragma once

#include <cstddef>
#include <cstdint>

#include "datafiles/club_rec.h"
#include "datafiles/large_pages.h"

namespace stadedit {

// The club records that a bulk edit changes, each with what it held as read, from which the
// import makes its change-set. An edit changes a club's
// StadiumId only, so a record as read is the record as edited with its StadiumId put back:
// only that is kept, not a second copy of club.dat.
class ClubChanges {
public:
    // Room for `count` changes at once: growing would copy them all again and again.
    void reserve(std::size_t count) { changes_.reserve(count); }
    // `read` is record `index` as read, before the edit changes its StadiumId.
    void add(std::uint32_t index, const TClubRec& read);

    std::size_t size() const { return changes_.size(); }
    std::uint32_t index(std::size_t change) const { return changes_[change].index; }
    // The record of `change` as read, from the same record as edited.
    TClubRec read(std::size_t change, const TClubRec& edited) const;

private:
    struct Change {
        std::uint32_t index;
        Int32LE stadiumId;
    };

    LargePageVector<Change> changes_;
};

}  // namespace stadedit
