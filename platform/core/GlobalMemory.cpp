#include "platform/core/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/core/WinError.h"

namespace {

struct Block {
    void* data = nullptr;
    size_t size = 0;
    bool movable = false;
    unsigned locks = 0;
};

// Every live block by handle.  Clipboard data may be touched from any
// thread the program starts, hence the lock.
struct BlockTable {
    std::mutex mutex;
    std::map<HGLOBAL, Block> blocks;
    uintptr_t nextMovable = 0;
};

BlockTable& Table() {
    static BlockTable table;
    return table;
}

// Movable handles are odd numbers in a range no allocation returns, so they
// never collide with a fixed block's address.
HGLOBAL NewMovableHandle(BlockTable& t) {
    for (;;) {
        t.nextMovable = (t.nextMovable + 2) & 0xFFFFFFu;
        HGLOBAL h = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(0x7F000001u + t.nextMovable));
        if (!t.blocks.count(h))
            return h;
    }
}

Block* Find(BlockTable& t, HGLOBAL mem) {
    auto it = t.blocks.find(mem);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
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
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block b;
    b.data = data;
    b.size = bytes;
    b.movable = (flags & GMEM_MOVEABLE) != 0;
    HGLOBAL h = b.movable ? NewMovableHandle(t) : static_cast<HGLOBAL>(data);
    t.blocks[h] = b;
    return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, size_t bytes, UINT flags) {
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block* b = Find(t, mem);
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
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block* b = Find(t, mem);
    if (!b)
        return nullptr;
    if (b->movable && b->locks < GMEM_LOCKCOUNT)
        ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block* b = Find(t, mem);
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
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block* b = Find(t, mem);
    if (!b)
        return mem;
    std::free(b->data);
    t.blocks.erase(mem);
    return nullptr;
}

size_t GlobalSize(HGLOBAL mem) {
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block* b = Find(t, mem);
    return b ? b->size : 0;
}

UINT GlobalFlags(HGLOBAL mem) {
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    Block* b = Find(t, mem);
    return b ? b->locks : GMEM_INVALID_HANDLE;
}

HGLOBAL GlobalHandle(LPCVOID pointer) {
    BlockTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    for (auto& [h, b] : t.blocks)
        if (b.data == pointer)
            return h;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}
