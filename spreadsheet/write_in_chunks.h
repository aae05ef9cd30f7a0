#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <ostream>

#include "datafiles/large_pages.h"

namespace stadedit {

// Writes to `out` the text of `items` items (a row, a record's change lines), made a chunk of
// them at a time, every other chunk on a second thread: making the text is most of the
// export's time and much of an import's, and no item's text depends on another's. The chunks
// go out in order. `writeItems(first, last, text)` writes the text of items [first, last) at
// `text`, never more than `longestItem` bytes an item, and returns its end; it is called from
// both threads at once.
template <typename WriteItems>
void WriteInChunks(std::ostream& out, std::size_t items, std::size_t longestItem,
                   WriteItems writeItems) {
    constexpr std::size_t kItemsPerChunk = 16384;  // a mebibyte or two of text
    const std::size_t chunkBytes = std::min(items, kItemsPerChunk) * longestItem;
    LargePageVector<char> ours(chunkBytes);
    LargePageVector<char> theirs(chunkBytes);
    const auto write = [&out](const LargePageVector<char>& text, const char* end) {
        out.write(text.data(), end - text.data());
    };
    for (std::size_t first = 0; first < items; first += 2 * kItemsPerChunk) {
        const std::size_t middle = std::min(first + kItemsPerChunk, items);
        const std::size_t last = std::min(middle + kItemsPerChunk, items);
        std::future<char*> second;
        if (middle < last) {
            second = std::async(std::launch::async, writeItems, middle, last, theirs.data());
        }
        write(ours, writeItems(first, middle, ours.data()));
        if (second.valid()) {
            write(theirs, second.get());
        }
    }
}

}  // namespace stadedit
