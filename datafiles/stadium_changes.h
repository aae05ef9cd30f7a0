#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "datafiles/large_pages.h"
#include "datafiles/stadium_rec.h"

namespace stadedit {

// The records that a bulk edit changes, each with what it held as read, from which the import
// makes its change-set. An edit changes a stadium's Name,
// Capacity, Seating, CityId, NearbyId and flags only (never its Id or the opaque bytes), so a
// record as read is the record as edited with those put back: only they are kept, and a name
// only when it changed. An import of every record holds a
// change for each, and kept whole the records as read were a second copy of stadium.dat in
// fresh memory, which the system fills with zeros first.
class StadiumChanges {
public:
    // Room for `count` changes at once, as an import of every record makes: growing would copy
    // them all again and again. Pages that stay unused cost no memory.
    void reserve(std::size_t count) { changes_.reserve(count); }
    // `read` is record `index` as read, `edited` the same record as the edit leaves it; they
    // differ in the fields above at most.
    void add(std::uint32_t index, const TStadiumRec& read, const TStadiumRec& edited);

    std::size_t size() const { return changes_.size(); }
    std::uint32_t index(std::size_t change) const { return changes_[change].index; }
    // The record of `change` as read, from the same record as edited.
    TStadiumRec read(std::size_t change, const TStadiumRec& edited) const;

private:
    static constexpr std::uint32_t kNameUnchanged = UINT32_MAX;

    // A record past the 32-bit positions is out of reach of a write anyway (see
    // RecordWrites::seek).
    struct Change {
        std::uint32_t index;
        Int32LE capacity;
        Int32LE seating;
        Int32LE cityId;
        Int32LE nearbyId;
        std::uint32_t name;  // in names_, or kNameUnchanged
        unsigned char covered;
        unsigned char heating;
    };

    LargePageVector<Change> changes_;
    std::vector<decltype(TStadiumRec::Name)> names_;
};

}  // namespace stadedit
