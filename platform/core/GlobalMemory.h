// Global memory blocks, the currency of the clipboard: GlobalAlloc hands out
// an HGLOBAL, GlobalLock turns it into a pointer (and counts locks of a
// movable block), GlobalFree releases it.  Handles are checked against the
// blocks that exist, so a freed or made-up handle fails cleanly (NULL /
// ERROR_INVALID_HANDLE) instead of touching memory.  A fixed block's handle
// is its address, as callers of GMEM_FIXED blocks may rely on.
#pragma once

#include <cstddef>

#include "platform/core/WinTypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DDESHARE 0x2000
#define GMEM_SHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GMEM_LOCKCOUNT 0x00FF
#define GMEM_INVALID_HANDLE 0x8000

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Resizes a block, keeping its contents (new bytes zeroed under
// GMEM_ZEROINIT).  A movable block that is locked keeps its address, so it
// cannot be moved; this fails then, as it would for a fixed block.  With
// GMEM_MODIFY only the block's attributes would change, so it stays as it is.
HGLOBAL GlobalReAlloc(HGLOBAL mem, size_t bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL mem);
// TRUE while the block is still locked after this unlock.
BOOL GlobalUnlock(HGLOBAL mem);
// NULL on success, the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL mem);
size_t GlobalSize(HGLOBAL mem);
// The lock count in the low byte, or GMEM_INVALID_HANDLE.
UINT GlobalFlags(HGLOBAL mem);
HGLOBAL GlobalHandle(LPCVOID pointer);

namespace platform {
// The blocks alive now (a test expects a repeated use to give them back).
size_t GlobalBlockCount();
} // namespace platform
