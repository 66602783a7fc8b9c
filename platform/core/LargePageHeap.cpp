#include "platform/core/LargePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

LargePageHeap::Range LargePageHeap::Prepare() {
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserve));
    // One block as large as the reserve, taken from the heap, grows the heap
    // by that much; freed at once, it is the free top of the heap the next
    // allocations are cut from, and the advice stays with those addresses.
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kReserve));
    void* block = std::malloc(kReserve);
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMapping));
    if (block == nullptr)
        return {};
    const uintptr_t at = reinterpret_cast<uintptr_t>(block);
    // Whole large pages only: the one the block begins in holds what the
    // heap already used, in small pages.
    const uintptr_t begin = (at + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (at + kReserve) & ~(kLargePage - 1);
    Range range;
    if (end > begin && ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0)
        range = {reinterpret_cast<void*>(begin), end - begin};
    std::free(block);
    return range;
}

} // namespace platform
