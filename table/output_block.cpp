/*
 * Gathers pieces in one buffer and writes them to the stream in blocks.
 */
#include "table/output_block.h"

namespace stadedit {

OutputBlock::OutputBlock(std::ostream& out, std::size_t longestPiece)
    : out_(out), text_(kSize + longestPiece) {}

void OutputBlock::add(const char* pieceEnd) {
    size_ = static_cast<std::size_t>(pieceEnd - text_.data());
    // Below kSize, longestPiece bytes are still free for the next piece.
    if (size_ >= kSize) {
        flush();
    }
}

void OutputBlock::flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(size_));
    size_ = 0;
}

}  // namespace stadedit
