// Packs bytes with byte-pair encoding in the block layout that BpeExpander
// reads: per block the most frequent pair of adjacent bytes is replaced, again
// and again, by a byte value the block does not use.  The program itself
// never packs; the sample print-form tool does.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

class BpeCompressor {
public:
    static constexpr size_t kBlockSize = 8196;
    static constexpr int kMaxDistinct = 200;
    static constexpr int kHashSize = 8192;
    static constexpr int kMinCount = 4;

    // Returns the packed form of data; empty input gives no blocks at all.
    static std::vector<BYTE> Compress(const BYTE* data, size_t size);

private:
    BpeCompressor() = default;

    size_t FillBlock(const BYTE* data, size_t size);
    void CountPairs();
    int Lookup(BYTE a, BYTE b, bool insert);
    void Bump(BYTE a, BYTE b, int delta);
    void ReplacePairs();
    void WriteBlock(std::vector<BYTE>& out) const;
    void WriteCode(std::vector<BYTE>& out, int code) const;

    std::vector<BYTE> m_block;
    bool m_used[256] = {};
    bool m_pair[256] = {};
    BYTE m_left[256] = {};
    BYTE m_right[256] = {};

    bool m_slotUsed[kHashSize] = {};
    BYTE m_slotLeft[kHashSize] = {};
    BYTE m_slotRight[kHashSize] = {};
    BYTE m_count[kHashSize] = {};
};
