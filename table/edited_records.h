#pragma once

#include <cstddef>
#include <functional>
#include <span>

namespace stadedit {

// The records that an import's rows edit, as it reads them: how many the file holds, and the
// bytes of record `index`, which stay valid until the next call.
struct EditedRecords {
    std::size_t count;
    std::function<const unsigned char*(std::size_t index)> at;
};

// The records of a file read whole.
inline EditedRecords WholeFileRecords(std::span<const unsigned char> records,
                                      std::size_t recordSize) {
    return {records.size() / recordSize, [records, recordSize](std::size_t index) {
                return records.data() + index * recordSize;
            }};
}

}  // namespace stadedit
