#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace stadedit {

// The records that a bulk edit changes, each whole as the edit leaves it, in the order they
// were changed. The records as read stay where they were read, untouched until the write, so
// that every row of a table is judged against the file as it was and not as earlier rows
// left it. Whole records, so that no field an edit may change can be left out of the
// before-and-after of the change-set.
class RecordChanges {
public:
    explicit RecordChanges(std::size_t recordSize) : recordSize_(recordSize) {}

    void add(std::uint32_t index, const void* edited) {
        indexes_.push_back(index);
        const auto* bytes = static_cast<const unsigned char*>(edited);
        records_.insert(records_.end(), bytes, bytes + recordSize_);
    }

    std::size_t size() const { return indexes_.size(); }
    std::size_t recordSize() const { return recordSize_; }
    std::uint32_t index(std::size_t change) const { return indexes_[change]; }
    const unsigned char* edited(std::size_t change) const {
        return records_.data() + change * recordSize_;
    }
    template <typename Record>
    Record editedRecord(std::size_t change) const {
        static_assert(sizeof(Record) > 0);
        Record record;
        std::memcpy(&record, edited(change), sizeof record);
        return record;
    }

private:
    std::size_t recordSize_;
    std::vector<std::uint32_t> indexes_;
    std::vector<unsigned char> records_;
};

}  // namespace stadedit
