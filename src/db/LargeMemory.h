#pragma once
// Memory for the large arrays of a list read at once (its rows, its cells and texts): pieces of 2 MiB
// and more are asked of the system aligned to 2 MiB and advised to be backed by huge pages, so that
// filling them faults in one page every 2 MiB instead of one every 4 KiB, which is most of the cost of
// a process's first large list. Smaller pieces are ordinary. Where huge pages are not to be had, the
// advice is ignored and small pages serve as before.
//
//   std::vector<Row, db::LargeAllocator<Row>> rows;

#include <cstddef>
#include <new>

namespace db {

inline constexpr size_t kLargePiece = size_t(2) * 1024 * 1024;

// `bytes` rounded up to whole 2 MiB pieces; throws std::bad_alloc.
void* allocateLarge(size_t bytes);
void freeLarge(void* memory);

template<typename T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template<typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes >= kLargePiece ? allocateLarge(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n * sizeof(T) >= kLargePiece)
            freeLarge(p);
        else
            ::operator delete(p);
    }
    template<typename U>
    bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};

} // namespace db
