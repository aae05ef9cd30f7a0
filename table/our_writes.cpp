#include "table/our_writes.h"

#include <algorithm>

#include "table/table_import.h"

namespace stadedit {

std::vector<const unsigned char*> OurWrites::before(std::uint32_t index, const void* record) {
    if (!entries_) {
        std::vector<std::string> notes;
        entries_ = folder_.history().all(notes);
        TellNotes(notes, problems_);
        file_ = folder_.identityOf(fileName_);
    }
    std::vector<const unsigned char*> found;
    for (const History::Entry& entry : *entries_) {
        const ChangeSet& changes = entry.changes;
        // A change-set of another file of that name (the folder made again, or the file put in
        // place by a program that saves by renaming) says nothing of the records here.
        if (changes.about().fileName != fileName_ || changes.unfinished() ||
            changes.about().file != file_) {
            continue;
        }
        const std::vector<std::uint32_t>& indexes = changes.indexes();
        const auto at = std::lower_bound(indexes.begin(), indexes.end(), index);
        if (at != indexes.end() && *at == index) {
            const auto change = static_cast<std::size_t>(at - indexes.begin());
            if (changes.holds(change, record) == ChangeSet::Holds::After) {
                found.push_back(changes.before(change));
            }
        }
    }
    return found;
}

}  // namespace stadedit
