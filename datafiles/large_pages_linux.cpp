#include "datafiles/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace stadedit {

namespace {

// x86-64's large page, which Linux makes of advised memory ("transparent huge pages").
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t InLargePages(std::size_t bytes) {
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

// Below half a large page, a buffer is plain memory: a large page would hold more memory
// unused than the faults it saves are worth.
bool IsSmall(std::size_t bytes) {
    return bytes < kLargePage / 2;
}

}  // namespace

// Mapped a large page longer than asked, so that an aligned start lies inside; the stretches
// before and after it go back at once.
void* AllocateLargePages(std::size_t bytes) {
    if (IsSmall(bytes)) {
        return ::operator new(bytes);
    }
    const std::size_t size = InLargePages(bytes);
    void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const auto aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    if (const std::size_t after = start + kLargePage - aligned; after > 0) {
        ::munmap(reinterpret_cast<void*>(aligned + size), after);
    }
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLargePages(void* data, std::size_t bytes) noexcept {
    if (IsSmall(bytes)) {
        ::operator delete(data);
    } else {
        ::munmap(data, InLargePages(bytes));
    }
}

}  // namespace stadedit
