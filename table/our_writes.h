#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "datafiles/data_folder.h"
#include "datafiles/history.h"

namespace stadedit {

// What the history says our own writes left in the records of one file: a row whose record
// changed since its export, to what the row asks, is already done only when a write of ours
// put that there and the record still holds it. Anything else changed it (the game, the
// window by hand), and the row is stale. The history is read once, when first asked.
class OurWrites {
public:
    // `fileName`: "stadium.dat" or "club.dat". A damaged change-set found on the way is told
    // on `problems`.
    OurWrites(DataFolder& folder, std::string fileName, std::ostream& problems)
        : folder_(folder), fileName_(std::move(fileName)), problems_(problems) {}

    // `record` is record `index` as it is now, whole.
    bool holdOurs(std::uint32_t index, const void* record);

private:
    DataFolder& folder_;
    const std::string fileName_;
    std::ostream& problems_;
    std::optional<std::vector<History::Entry>> entries_;
};

}  // namespace stadedit
