#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace stadedit {

// The tools that hold whole files touch tens of megabytes of fresh memory once each. The system
// gives it page by page, one fault each, and on virtual machines a fault costs microseconds:
// reading a 40 MB stadium.dat into fresh memory took longer than reading it. Such buffers, from
// a megabyte up, take whole large pages instead where the system has them: aligned and sized to
// them, so that no stretch at either end falls back to small pages. Smaller ones, and those of
// systems without large pages, are plain memory.
// AllocateLargePages raises std::bad_alloc when there is no memory.
void* AllocateLargePages(std::size_t bytes);
void FreeLargePages(void* data, std::size_t bytes) noexcept;

// A std::vector's memory in large pages. The elements it adds are left uninitialised, as
// `new T` leaves them: a buffer grown to read records into is overwritten whole at once, and
// clearing it first would touch every byte an extra time.
template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(AllocateLargePages(count * sizeof(T)));
    }
    void deallocate(T* data, std::size_t count) noexcept {
        FreeLargePages(data, count * sizeof(T));
    }

    template <typename U>
    void construct(U* at) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

template <typename T>
using LargePageVector = std::vector<T, LargePageAllocator<T>>;

}  // namespace stadedit
