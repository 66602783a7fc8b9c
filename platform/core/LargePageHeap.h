// Lets the heap's first tens of megabytes be backed by large pages where
// the system offers them.  A program decodes and paints megabytes of
// pictures while it starts, into memory it has never touched; page by page
// (4 KB) that is thousands of faults, each of which on some machines costs
// more than the drawing done in the page, while a 2 MB page is one fault.
// Buffers up to 16 MB are taken from the heap (not a mapping each), and
// freed memory is kept for the next ones instead of being given back and
// faulted in again.
//
// Called once, first thing in main, before the heap holds anything large.
// Where large pages are not offered the advice is ignored.
#pragma once

#include <cstddef>

namespace platform {

class LargePageHeap {
public:
    struct Range {
        void* begin = nullptr;
        size_t size = 0;
    };
    // The range advised, 2 MB aligned; empty when nothing was.
    static Range Prepare();

    static constexpr size_t kLargePage = size_t(2) << 20;
    static constexpr size_t kReserve = size_t(32) << 20;
    // Buffers this large or larger get a mapping of their own.
    static constexpr size_t kOwnMapping = size_t(16) << 20;
};

} // namespace platform
