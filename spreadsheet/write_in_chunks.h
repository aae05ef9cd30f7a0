#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>

namespace stadedit {

// Writes to `out` the text of `items` items (a row, a record's change lines), made a chunk of
// them at a time into one buffer, so that a table of any length takes a buffer of a mebibyte
// or two. `writeItems(first, last, text)` writes the text of items [first, last) at `text`,
// never more than `longestItem` bytes an item, and returns its end.
template <typename WriteItems>
void WriteInChunks(std::ostream& out, std::size_t items, std::size_t longestItem,
                   WriteItems writeItems) {
    constexpr std::size_t kItemsPerChunk = 16384;
    // Left as the system gives it, not cleared: room for the longest items is several times
    // what the text takes, and clearing it would touch every page of it.
    const auto text = std::make_unique_for_overwrite<char[]>(std::min(items, kItemsPerChunk) *
                                                             longestItem);
    for (std::size_t first = 0; first < items; first += kItemsPerChunk) {
        const char* end = writeItems(first, std::min(first + kItemsPerChunk, items), text.get());
        out.write(text.get(), end - text.get());
    }
}

}  // namespace stadedit
