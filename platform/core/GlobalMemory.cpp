#include "platform/core/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/core/HandleTable.h"
#include "platform/core/WinError.h"

namespace {

struct Block {
    void* data = nullptr;
    size_t size = 0;
    bool movable = false;
    unsigned locks = 0;
};

// Every live block by handle.  Clipboard data may be touched from any
// thread the program starts, hence the lock.  Movable handles are odd
// numbers in a range no allocation returns, so they never collide with a
// fixed block's address.
struct BlockTable {
    std::mutex mutex;
    platform::HandleTable<Block, HGLOBAL> blocks{0x7F000001u, 2, 0x800000u};
};

// Never destroyed: the application object, a global, frees its printer
// blocks from its destructor after function statics are gone.
BlockTable& Blocks() {
    static BlockTable* table = new BlockTable;
    return *table;
}

Block* Find(BlockTable& t, HGLOBAL mem) {
    Block* b = t.blocks.Find(mem);
    if (!b)
        SetLastError(ERROR_INVALID_HANDLE);
    return b;
}

// A block looked up under the table's lock, held while this lives.
struct FoundBlock {
    BlockTable& table;
    std::unique_lock<std::mutex> guard;
    Block* block;
};

FoundBlock LookUpBlock(HGLOBAL mem) {
    BlockTable& t = Blocks();
    std::unique_lock<std::mutex> guard(t.mutex);
    Block* b = Find(t, mem);
    return FoundBlock{t, std::move(guard), b};
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    // Even an empty block has an address, so that it can be locked.
    void* data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                         : std::malloc(bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block b;
    b.data = data;
    b.size = bytes;
    b.movable = (flags & GMEM_MOVEABLE) != 0;
    HGLOBAL h = static_cast<HGLOBAL>(data);
    if (b.movable)
        h = t.blocks.Add(b);
    else if (!t.blocks.AddAt(h, b))
        h = nullptr;
    if (!h) {
        std::free(data);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, size_t bytes, UINT flags) {
    FoundBlock found = LookUpBlock(mem);
    Block* b = found.block;
    if (!b)
        return nullptr;
    if (flags & GMEM_MODIFY)
        return mem;
    if (!b->movable || b->locks) {
        // The address must stay: only shrinking in place is possible.
        if (bytes > b->size) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        b->size = bytes;
        return mem;
    }
    void* data = std::realloc(b->data, bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if ((flags & GMEM_ZEROINIT) && bytes > b->size)
        std::memset(static_cast<char*>(data) + b->size, 0, bytes - b->size);
    b->data = data;
    b->size = bytes;
    return mem;
}

LPVOID GlobalLock(HGLOBAL mem) {
    FoundBlock found = LookUpBlock(mem);
    Block* b = found.block;
    if (!b)
        return nullptr;
    if (b->movable && b->locks < GMEM_LOCKCOUNT)
        ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    FoundBlock found = LookUpBlock(mem);
    Block* b = found.block;
    if (!b)
        return FALSE;
    if (b->locks)
        --b->locks;
    SetLastError(NO_ERROR);
    return b->locks ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    if (!mem)
        return nullptr;
    FoundBlock found = LookUpBlock(mem);
    Block* b = found.block;
    if (!b)
        return mem;
    std::free(b->data);
    found.table.blocks.Remove(mem);
    return nullptr;
}

size_t GlobalSize(HGLOBAL mem) {
    FoundBlock found = LookUpBlock(mem);
    Block* b = found.block;
    return b ? b->size : 0;
}

UINT GlobalFlags(HGLOBAL mem) {
    FoundBlock found = LookUpBlock(mem);
    Block* b = found.block;
    return b ? b->locks : GMEM_INVALID_HANDLE;
}

HGLOBAL GlobalHandle(LPCVOID pointer) {
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> guard(t.mutex);
    HGLOBAL h = t.blocks.FindHandle([pointer](const Block& b) { return b.data == pointer; });
    if (!h)
        SetLastError(ERROR_INVALID_HANDLE);
    return h;
}

size_t platform::GlobalBlockCount() {
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> g(t.mutex);
    return t.blocks.Size();
}
