#include "datafiles/large_pages.h"

namespace stadedit {

// Windows gives large pages only to accounts with the "Lock pages in memory" right, which a
// player's account does not have.
void* AllocateLargePages(std::size_t bytes) {
    return ::operator new(bytes);
}

void FreeLargePages(void* data, std::size_t) noexcept {
    ::operator delete(data);
}

}  // namespace stadedit
