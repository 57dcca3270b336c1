/*
 * Allocates large arrays in whole 2 MiB pieces aligned to 2 MiB, and frees them with std::free.
 */
#include "db/LargeMemory.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace db {

void* allocateLarge(size_t bytes)
{
    // For example, 3 MiB is rounded up to 4 MiB; std::aligned_alloc needs a size that is a
    // multiple of the alignment.
    const size_t size = (bytes + kLargePiece - 1) / kLargePiece * kLargePiece;
    void* memory = std::aligned_alloc(kLargePiece, size);
    if (!memory)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ::madvise(memory, size, MADV_HUGEPAGE);   // a hint: refused, small pages serve
#endif
    return memory;
}

void freeLarge(void* memory)
{
    std::free(memory);
}

} // namespace db
