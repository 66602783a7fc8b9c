#include "printing/BpeCompressor.h"

#include <algorithm>
#include <cstring>

// The packed size is stored in 16 bits; a block never packs larger than it is.
static_assert(BpeCompressor::kBlockSize <= 0xFFFF);

size_t BpeCompressor::FillBlock(const BYTE* data, size_t size) {
    m_block.clear();
    std::memset(m_used, 0, sizeof m_used);
    std::memset(m_pair, 0, sizeof m_pair);
    int distinct = 0;
    size_t taken = 0;
    while (taken < size && m_block.size() < kBlockSize && distinct < kMaxDistinct) {
        const BYTE b = data[taken++];
        if (!m_used[b]) {
            m_used[b] = true;
            ++distinct;
        }
        m_block.push_back(b);
    }
    for (int c = 0; c < 256; ++c) {
        m_left[c] = static_cast<BYTE>(c);
        m_right[c] = 0;
    }
    return taken;
}

// Linear probing visits every slot at most once: a block can hold more
// distinct pairs (8195) than the table has slots, and a pair that finds the
// table full simply goes uncounted.
int BpeCompressor::Lookup(BYTE a, BYTE b, bool insert) {
    int slot = (a ^ (b << 5)) & (kHashSize - 1);
    for (int probes = 0; probes < kHashSize; ++probes) {
        if (!m_slotUsed[slot]) {
            if (!insert)
                return -1;
            m_slotUsed[slot] = true;
            m_slotLeft[slot] = a;
            m_slotRight[slot] = b;
            m_count[slot] = 0;
            return slot;
        }
        if (m_slotLeft[slot] == a && m_slotRight[slot] == b)
            return slot;
        slot = (slot + 1) & (kHashSize - 1);
    }
    return -1;
}

void BpeCompressor::Bump(BYTE a, BYTE b, int delta) {
    const int slot = Lookup(a, b, delta > 0);
    if (slot < 0)
        return;
    if (delta > 0 && m_count[slot] < 255)
        ++m_count[slot];
    else if (delta < 0 && m_count[slot] > 0)
        --m_count[slot];
}

void BpeCompressor::CountPairs() {
    std::memset(m_slotUsed, 0, sizeof m_slotUsed);
    for (size_t i = 0; i + 1 < m_block.size(); ++i)
        Bump(m_block[i], m_block[i + 1], +1);
}

void BpeCompressor::ReplacePairs() {
    int code = 256;
    for (;;) {
        // Codes are handed out from the top; any code the block never used
        // can stand for a pair.
        do {
            --code;
        } while (code >= 0 && (m_used[code] || m_pair[code]));
        if (code < 0)
            return;

        int best = -1;
        for (int slot = 0; slot < kHashSize; ++slot)
            if (m_slotUsed[slot] && m_count[slot] >= kMinCount &&
                (best < 0 || m_count[slot] > m_count[best]))
                best = slot;
        if (best < 0)
            return;
        const BYTE left = m_slotLeft[best];
        const BYTE right = m_slotRight[best];
        const BYTE replacement = static_cast<BYTE>(code);

        // Replace in place, keeping the neighbouring pair counts current.
        size_t w = 0;
        const size_t n = m_block.size();
        for (size_t r = 0; r < n; ++r) {
            if (r + 1 < n && m_block[r] == left && m_block[r + 1] == right) {
                if (w > 0) {
                    Bump(m_block[w - 1], left, -1);
                    Bump(m_block[w - 1], replacement, +1);
                }
                if (r + 2 < n) {
                    Bump(right, m_block[r + 2], -1);
                    Bump(replacement, m_block[r + 2], +1);
                }
                m_block[w++] = replacement;
                ++r;
            } else {
                m_block[w++] = m_block[r];
            }
        }
        m_block.resize(w);
        m_count[best] = 0;
        m_pair[code] = true;
        m_left[code] = left;
        m_right[code] = right;
    }
}

void BpeCompressor::WriteCode(std::vector<BYTE>& out, int code) const {
    out.push_back(m_left[code]);
    if (m_pair[code])
        out.push_back(m_right[code]);
}

// Table layout: a count above 127 gives count - 127 literal codes followed by
// one explicit code; a count up to 127 gives count + 1 explicit codes.
void BpeCompressor::WriteBlock(std::vector<BYTE>& out) const {
    int c = 0;
    while (c < 256) {
        if (!m_pair[c]) {
            int literals = 0;
            while (c + literals < 256 && literals < 128 && !m_pair[c + literals])
                ++literals;
            out.push_back(static_cast<BYTE>(127 + literals));
            c += literals;
            if (c < 256)
                WriteCode(out, c++);
            continue;
        }
        int run = 0;
        while (c + run < 256 && run < 128 && m_pair[c + run])
            ++run;
        out.push_back(static_cast<BYTE>(run - 1));
        for (int i = 0; i < run; ++i)
            WriteCode(out, c++);
    }
    out.push_back(static_cast<BYTE>(m_block.size() >> 8));
    out.push_back(static_cast<BYTE>(m_block.size() & 0xFF));
    out.insert(out.end(), m_block.begin(), m_block.end());
}

std::vector<BYTE> BpeCompressor::Compress(const BYTE* data, size_t size) {
    std::vector<BYTE> out;
    if (!data)
        return out;
    BpeCompressor packer;
    size_t pos = 0;
    while (pos < size) {
        pos += packer.FillBlock(data + pos, size - pos);
        packer.CountPairs();
        packer.ReplacePairs();
        packer.WriteBlock(out);
    }
    return out;
}
