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
        blocks_.reserve(changes / kChangesPerBlock + 1);
    }
    void add(std::uint32_t index, const void* read, const void* edited) {
        if (indexes_.size() % kChangesPerBlock == 0) {
            blocks_.emplace_back().reserve(kChangesPerBlock * 2 * recordSize_);
        }
        indexes_.push_back(index);
        const auto* before = static_cast<const unsigned char*>(read);
        const auto* after = static_cast<const unsigned char*>(edited);
        std::vector<unsigned char>& block = blocks_.back();
        block.insert(block.end(), before, before + recordSize_);
        block.insert(block.end(), after, after + recordSize_);
    }

    std::size_t size() const { return indexes_.size(); }
    std::size_t recordSize() const { return recordSize_; }
    std::uint32_t index(std::size_t change) const { return indexes_[change]; }
    const std::vector<std::uint32_t>& indexes() const { return indexes_; }
    const unsigned char* read(std::size_t change) const {
        return blocks_[change / kChangesPerBlock].data() +
               2 * (change % kChangesPerBlock) * recordSize_;
    }
    const unsigned char* edited(std::size_t change) const { return read(change) + recordSize_; }

private:
    // Blocks of a fixed size, each made once: one list that grew would copy every record
    // again at each doubling, into memory the system must hand over afresh, which at an
    // import of every record was a thirtieth of its time.
    static constexpr std::size_t kChangesPerBlock = 512;

    std::size_t recordSize_;
    std::vector<std::uint32_t> indexes_;
    // As read, then as edited, of each change in turn.
    std::vector<std::vector<unsigned char>> blocks_;
};

}  // namespace stadedit
