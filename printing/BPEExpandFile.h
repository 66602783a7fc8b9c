// Expands one stretch of a byte-pair packed file into a new file.
#pragma once

#include "platform/core/WinTypes.h"
#include "printing/BpeError.h"

enum : WORD {
    BPE_OK = 0,
    BPE_SOURCE_FAILED = 1, // source not readable, or no memory for the work (said in a box)
    BPE_DEST_FAILED = 2,   // destination not created, or a write to it failed
    BPE_DAMAGED = 3,       // the packed data is damaged; see the BpeError
};

// Expands the source from startOffset (0: its beginning) up to endOffset
// (0: its end) into destPath.  A null path counts as an empty name.  On
// BPE_DAMAGED the destination keeps the blocks expanded before the damage, and
// error (when given) tells why, with the offset counted from the file's start.
WORD BPEExpandFile(LPCSTR sourcePath, LPCSTR destPath, DWORD startOffset, DWORD endOffset,
                   BpeError* error = nullptr);
