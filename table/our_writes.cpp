#include "table/our_writes.h"

#include <algorithm>

#include "table/table_import.h"

namespace stadedit {

bool OurWrites::holdOurs(std::uint32_t index, const void* record) {
    if (!entries_) {
        std::vector<std::string> notes;
        entries_ = folder_.history().all(notes);
        TellNotes(notes, problems_);
    }
    for (const History::Entry& entry : *entries_) {
        const ChangeSet& changes = entry.changes;
        if (changes.about().fileName != fileName_ || changes.unfinished()) {
            continue;
        }
        const std::vector<std::uint32_t>& indexes = changes.indexes();
        const auto found = std::lower_bound(indexes.begin(), indexes.end(), index);
        if (found != indexes.end() && *found == index &&
            changes.holds(static_cast<std::size_t>(found - indexes.begin()), record) ==
                ChangeSet::Holds::After) {
            return true;
        }
    }
    return false;
}

}  // namespace stadedit
