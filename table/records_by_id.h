#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

namespace stadedit {

// The first record of each Id, as the window's scans find it, built once for a whole file.
// The game numbers its records densely. Where each record's Id is the one before's plus one, a
// look-up goes straight to the record: one wait on memory rather than a hash bucket's and a
// node's, which for a hundred thousand look-ups in a file too big for the cache is most of the
// export's time. Ids in any other order fall back to a hash map.
template <typename Record>
class RecordsById {
public:
    explicit RecordsById(std::span<const Record> records) {
        if (IdsFollowOneAnother(records)) {
            inOrder_ = records;
            firstId_ = records.front().Id.get();
            return;
        }
        map_.reserve(records.size());
        for (const auto& record : records) {
            map_.emplace(record.Id.get(), &record);
        }
    }

    // Nothing when no record has the Id.
    const Record* find(std::int32_t id) const {
        if (!inOrder_.empty()) {
            const std::size_t at = inOrderAt(id);
            return at < inOrder_.size() ? inOrder_.data() + at : nullptr;
        }
        const auto found = map_.find(id);
        return found == map_.end() ? nullptr : found->second;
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
    // emplace keeps the first record of an Id, as the window's scans find it.
    std::unordered_map<std::int32_t, const Record*> map_;
};

// Of the records of a whole file, whichever container holds them.
template <typename Records>
RecordsById(const Records&) -> RecordsById<typename Records::value_type>;

}  // namespace stadedit
