#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "datafiles/large_pages.h"

namespace stadedit {

// The first record of each Id, as the window's scans find it, built once for a whole file.
// The game numbers its records densely, so they are kept in an array by Id when the Ids allow:
// a look-up then touches one entry rather than a hash bucket and a node, which for half a
// million look-ups in a file too big for the cache is most of the export's time. Ids spread
// wider fall back to a hash map.
template <typename Record>
class RecordsById {
public:
    explicit RecordsById(std::span<const Record> records) {
        const auto [lowest, highest] = std::minmax_element(
            records.begin(), records.end(),
            [](const Record& a, const Record& b) { return a.Id.get() < b.Id.get(); });
        const bool dense = !records.empty() && lowest->Id.get() >= 0 &&
                           static_cast<std::size_t>(highest->Id.get()) < 4 * records.size() + 1024;
        if (dense) {
            array_.resize(static_cast<std::size_t>(highest->Id.get()) + 1, nullptr);
        } else {
            map_.reserve(records.size());
        }
        for (const auto& record : records) {
            const std::int32_t id = record.Id.get();
            if (dense) {
                auto& entry = array_[static_cast<std::size_t>(id)];
                entry = entry != nullptr ? entry : &record;
            } else {
                map_.emplace(id, &record);
            }
        }
    }

    // Nothing when no record has the Id.
    const Record* find(std::int32_t id) const {
        if (!map_.empty()) {
            const auto found = map_.find(id);
            return found == map_.end() ? nullptr : found->second;
        }
        return id >= 0 && static_cast<std::size_t>(id) < array_.size()
                   ? array_[static_cast<std::size_t>(id)]
                   : nullptr;
    }

    // A look-up of a record from a file too big for the cache waits twice on memory: for the
    // entry, then for the record it points at. A loop over many look-ups asks for both ahead,
    // the entry a few rounds before the record, so that both arrive while it works.
    void prefetchEntry(std::int32_t id) const {
        // A negative Id, as unsigned, is past the end.
        const std::size_t at = static_cast<std::uint32_t>(id);
        if (at < array_.size()) {
            __builtin_prefetch(array_.data() + at);
        }
    }
    void prefetchRecord(std::int32_t id) const {
        const std::size_t at = static_cast<std::uint32_t>(id);
        if (at < array_.size()) {
            __builtin_prefetch(array_[at]);
        }
    }

private:
    LargePageVector<const Record*> array_;
    std::unordered_map<std::int32_t, const Record*> map_;
};

// Of the records of a whole file, whichever container holds them.
template <typename Records>
RecordsById(const Records&) -> RecordsById<typename Records::value_type>;

}  // namespace stadedit
