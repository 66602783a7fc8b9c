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
    // Codes that expand to at most kMaxSpelled bytes are kept expanded (as
    // long as kSpellRoom lasts), so expanding one is a few copies of kChunk
    // bytes; longer ones are taken apart into such codes.
    static constexpr size_t kChunk = 32;
    static constexpr size_t kMaxSpelled = 512;
    static constexpr size_t kSpellRoom = 32768;

    bool ReadByte(BYTE& b, const char* what);
    bool ReadTable();
    bool MeasureCodes();
    void SpellShortCodes();
    // Appends the next block's expansion to out; on damage out is as it was.
    Step ExpandBlock(std::vector<BYTE>& out);
    Step Fail(size_t offset, const char* cause);

    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    BpeError m_error;

    BYTE m_left[256];
    BYTE m_right[256];
    bool m_pair[256];
    // Expanded length of every code, saturated just above kMaxBlockOutput.
    size_t m_length[256];
    // Pair codes, each after the codes it is made of.
    BYTE m_order[256];
    int m_orderCount = 0;
    // Where each code's bytes start in m_text, or -1 for a code too long.
    int m_spelledAt[256];
    // The 256 single bytes, then the spelled pair codes; room to read a
    // whole chunk past the last one.
    BYTE m_text[256 + kSpellRoom + kChunk];
};
