#include "datafiles/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace stadedit {

// Only whole pages inside the buffer can be advised; the system makes large pages of the
// aligned stretches among them when the first byte of each is touched.
void AdviseLargePages(const void* data, std::size_t bytes) noexcept {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
    if (end > start) {
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
}

}  // namespace stadedit
