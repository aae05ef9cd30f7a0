#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stadedit {

// The records that a bulk edit changes, each whole as it was read and as the edit leaves it,
// in the order they were changed. The records as read are kept here, not looked up in the
// file again, so that every row of a table is judged against the file as it was and not as
// earlier rows left it, and the write can tell a record changed since. Whole records, so that
// no field an edit may change can be left out of the before-and-after of the change-set, which
// takes them over as they are (see ChangeSet).
class RecordChanges {
public:
    explicit RecordChanges(std::size_t recordSize) : recordSize_(recordSize) {}

    void reserve(std::size_t changes) {
        indexes_.reserve(changes);
        records_.reserve(changes * 2 * recordSize_);
    }
    void add(std::uint32_t index, const void* read, const void* edited) {
        indexes_.push_back(index);
        const auto* before = static_cast<const unsigned char*>(read);
        const auto* after = static_cast<const unsigned char*>(edited);
        records_.insert(records_.end(), before, before + recordSize_);
        records_.insert(records_.end(), after, after + recordSize_);
    }

    std::size_t size() const { return indexes_.size(); }
    std::size_t recordSize() const { return recordSize_; }
    std::uint32_t index(std::size_t change) const { return indexes_[change]; }
    const std::vector<std::uint32_t>& indexes() const { return indexes_; }
    const unsigned char* read(std::size_t change) const {
        return records_.data() + 2 * change * recordSize_;
    }
    const unsigned char* edited(std::size_t change) const { return read(change) + recordSize_; }

private:
    std::size_t recordSize_;
    std::vector<std::uint32_t> indexes_;
    std::vector<unsigned char> records_;  // as read, then as edited, of each change in turn
};

}  // namespace stadedit
