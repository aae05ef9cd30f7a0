#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "datafiles/large_pages.h"

namespace stadedit {

// The first record of each Id, as the window's scans find it, built once for a whole file.
// The game numbers its records densely. Where each record's Id is the one before's plus one, a
// look-up goes straight to the record, one wait on memory rather than two, which for half a
// million look-ups in a file too big for the cache is most of the export's time. Otherwise
// the records are kept in an array by Id when the Ids allow: a look-up then touches one entry
// rather than a hash bucket and a node. Ids spread wider fall back to a hash map.
template <typename Record>
class RecordsById {
public:
    explicit RecordsById(std::span<const Record> records) {
        if (IdsFollowOneAnother(records)) {
            inOrder_ = records;
            firstId_ = records.front().Id.get();
            return;
        }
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
        if (!inOrder_.empty()) {
            const std::size_t at = inOrderAt(id);
            return at < inOrder_.size() ? inOrder_.data() + at : nullptr;
        }
        if (!map_.empty()) {
            const auto found = map_.find(id);
            return found == map_.end() ? nullptr : found->second;
        }
        return id >= 0 && static_cast<std::size_t>(id) < array_.size()
                   ? array_[static_cast<std::size_t>(id)]
                   : nullptr;
    }

    // A look-up of a record from a file too big for the cache waits on memory: through the
    // array, for the entry, then for the record it points at. A loop over many look-ups asks
    // for both ahead, the entry a few rounds before the record, so that both arrive while it
    // works. Always inlined: GCC takes a function that only prefetches for one without
    // effects, and drops the calls to it.
    [[gnu::always_inline]] void prefetchEntry(std::int32_t id) const {
        // A negative Id, as unsigned, is past the end.
        if (const std::size_t at = static_cast<std::uint32_t>(id); at < array_.size()) {
            __builtin_prefetch(array_.data() + at);
        }
    }
    [[gnu::always_inline]] void prefetchRecord(std::int32_t id) const {
        if (const std::size_t at = inOrderAt(id); at < inOrder_.size()) {
            __builtin_prefetch(inOrder_.data() + at);
        }
        if (const std::size_t at = static_cast<std::uint32_t>(id); at < array_.size()) {
            __builtin_prefetch(array_[at]);
        }
    }

private:
    static bool IdsFollowOneAnother(std::span<const Record> records) {
        for (std::size_t i = 1; i < records.size(); ++i) {
            if (static_cast<std::int64_t>(records[i].Id.get()) !=
                static_cast<std::int64_t>(records[i - 1].Id.get()) + 1) {
                return false;
            }
        }
        return !records.empty();
    }

    // Past the end for an Id outside the records' run: a negative distance, as unsigned.
    std::size_t inOrderAt(std::int32_t id) const {
        return static_cast<std::size_t>(static_cast<std::int64_t>(id) - firstId_);
    }

    std::span<const Record> inOrder_;  // empty unless the Ids follow one another
    std::int64_t firstId_ = 0;
    LargePageVector<const Record*> array_;
    std::unordered_map<std::int32_t, const Record*> map_;
};

// Of the records of a whole file, whichever container holds them.
template <typename Records>
RecordsById(const Records&) -> RecordsById<typename Records::value_type>;

}  // namespace stadedit
