#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "datafiles/data_folder.h"
#include "datafiles/history.h"

namespace stadedit {

// What the history says our own writes left in the records of one file. A row whose record
// changed since its export is already done only when a write of ours changed it from what
// the row was exported from, to what the row asks; and a name that a row shows of another
// record is as exported when a write of ours renamed that record since. Anything else that
// changed them (the game, the window by hand) makes the row stale. The history is read once,
// when first asked.
class OurWrites {
public:
    // `fileName`: "stadium.dat" or "club.dat". A damaged change-set found on the way is told
    // on `problems`.
    OurWrites(DataFolder& folder, std::string fileName, std::ostream& problems)
        : folder_(folder), fileName_(std::move(fileName)), problems_(problems) {}

    // What record `index` held before each finished write of ours whose bytes it still holds,
    // `record` being the record as it is now, whole; newest first.
    std::vector<const unsigned char*> before(std::uint32_t index, const void* record);

private:
    DataFolder& folder_;
    const std::string fileName_;
    std::ostream& problems_;
    std::optional<std::vector<History::Entry>> entries_;
    FileIdentity file_;
};

}  // namespace stadedit
