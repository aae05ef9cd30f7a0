#include "datafiles/large_pages.h"

namespace stadedit {

// Windows gives large pages only to accounts with the "Lock pages in memory" right, which a
// player's account does not have.
void AdviseLargePages(const void*, std::size_t) noexcept {}

}  // namespace stadedit
