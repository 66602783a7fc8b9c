// Expands byte-pair packed blocks held in memory, one block at a time, so a
// caller can write each block out before the next one is expanded.
//
// A block is a pair table in run-length form, a 16-bit packed size (high
// byte first) and the packed bytes.  Print-form files are downloaded, so
// every read is checked: a block that is cut short, a table that runs past
// code 255 or refers back to itself, or a block that would expand beyond
// kMaxBlockOutput bytes stops the expansion with a BpeError.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"
#include "printing/BpeError.h"

class BpeExpander {
public:
    // Our compressor packs at most 8196 bytes per block; the limit leaves
    // room for any other packer while keeping a hostile table (codes that
    // double at every level) from producing unbounded output.
    static constexpr size_t kMaxBlockOutput = 65536;

    enum Step { kBlock, kEnd, kDamaged };

    BpeExpander(const BYTE* data, size_t size);

    // Replaces block with the expansion of the next block.  kEnd when the
    // input is used up at a block boundary; kDamaged with Error() filled in
    // otherwise (block then holds nothing of the damaged block).
    Step Next(std::vector<BYTE>& block);

    const BpeError& Error() const { return m_error; }
    size_t Offset() const { return m_pos; }

    // Expands every block and appends it to out; out keeps the whole blocks
    // expanded before any damage.  Returns false, with error filled in when
    // given, on damaged input.
    static bool ExpandAll(const BYTE* data, size_t size, std::vector<BYTE>& out,
                          BpeError* error = nullptr);

private:
    // Codes that expand to at most kSlot bytes are kept spelled out, each in
    // a row of its own, so expanding one is a single copy of kSlot bytes;
    // longer ones are taken apart into such codes.  Building a row copies
    // its two halves whole, the second one at the first one's length, so a
    // row has room for two.
    static constexpr size_t kSlot = 32;
    // A longer code is spelled out the first time the block uses it, while
    // it and the room last, so later uses are copies too.
    static constexpr size_t kMaxSpelled = 512;
    static constexpr size_t kSpellRoom = 32768;

    bool ReadByte(BYTE& b, const char* what);
    bool ReadTable();
    // Works out every pair code's length and spells the short ones.
    bool MeasureCodes();
    // Appends the next block's expansion to out; on damage out is as it was.
    Step ExpandBlock(std::vector<BYTE>& out);
    Step Fail(size_t offset, const char* cause);
    // Writes a code's bytes at `to`, taken apart into spelled codes; up to
    // kSlot bytes past its end may be overwritten.
    BYTE* Walk(BYTE code, BYTE* to) const;

    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    BpeError m_error;

    BYTE m_left[256];
    BYTE m_right[256];
    // The pair codes of the block, in table order; every other code stands
    // for itself.  Only these are set up and undone again per block.
    BYTE m_pairs[256];
    int m_pairCount = 0;
    // kDone for single bytes and measured pairs.
    enum : BYTE { kUnseen, kOpen, kDone };
    BYTE m_state[256];
    // Expanded length of every code, saturated just above kMaxBlockOutput.
    size_t m_length[256];
    alignas(64) BYTE m_spelled[256][2 * kSlot];
    // Where each long code's bytes start in m_long, or -1.
    int m_longAt[256];
    size_t m_longUsed = 0;
    BYTE m_long[kSpellRoom + kSlot];
};
