#pragma once

#include <cstddef>
#include <ostream>

#include "datafiles/large_pages.h"

namespace stadedit {

// Text made in place and written out a block at a time: a write per line would cost more
// than making it, and a string append per field more than making the field. The tool writes
// a line per record of a folder that may hold half a million.
class OutputBlock {
public:
    static constexpr std::size_t kSize = 1 << 20;

    // Each piece written at `end()` is at most `longestPiece` bytes long.
    OutputBlock(std::ostream& out, std::size_t longestPiece);
    OutputBlock(const OutputBlock&) = delete;
    OutputBlock& operator=(const OutputBlock&) = delete;

    // Where the next piece goes; `add` takes the end of what was written there.
    char* end() { return text_.data() + size_; }
    void add(const char* pieceEnd);
    // What is held, out: before anything else is written to the stream.
    void flush();

private:
    std::ostream& out_;
    LargePageVector<char> text_;
    std::size_t size_ = 0;
};

}  // namespace stadedit
