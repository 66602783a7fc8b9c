#include "printing/BpeExpander.h"

#include <algorithm>
#include <cstring>

BpeExpander::BpeExpander(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0) {
    for (int c = 0; c < 256; ++c)
        m_text[c] = static_cast<BYTE>(c);
}

BpeExpander::Step BpeExpander::Fail(size_t offset, const char* cause) {
    m_error.offset = offset;
    m_error.cause = cause;
    return kDamaged;
}

bool BpeExpander::ReadByte(BYTE& b, const char* what) {
    if (m_pos >= m_size) {
        Fail(m_pos, what);
        return false;
    }
    b = m_data[m_pos++];
    return true;
}

bool BpeExpander::ReadTable() {
    for (int c = 0; c < 256; ++c) {
        m_left[c] = static_cast<BYTE>(c);
        m_right[c] = 0;
        m_pair[c] = false;
    }
    const char* const cutShort = "the pair table is cut short";
    int code = 0;
    BYTE count;
    if (!ReadByte(count, cutShort))
        return false;
    for (;;) {
        int explicitCodes = count + 1;
        if (count > 127) {
            const int literals = count - 127;
            if (code + literals > 256) {
                Fail(m_pos - 1, "a literal run passes code 255 in the pair table");
                return false;
            }
            code += literals;
            if (code == 256)
                return true;
            explicitCodes = 1;
        }
        if (code + explicitCodes > 256) {
            Fail(m_pos - 1, "an explicit run passes code 255 in the pair table");
            return false;
        }
        for (int i = 0; i < explicitCodes; ++i, ++code) {
            BYTE left;
            if (!ReadByte(left, cutShort))
                return false;
            if (left == code)
                continue;
            BYTE right;
            if (!ReadByte(right, cutShort))
                return false;
            m_left[code] = left;
            m_right[code] = right;
            m_pair[code] = true;
        }
        if (code == 256)
            return true;
        if (!ReadByte(count, cutShort))
            return false;
    }
}

// Works out every code's expanded length bottom-up, refusing a table in which
// a code refers back to itself (directly or through other codes): expanding
// such a code would never end.
bool BpeExpander::MeasureCodes() {
    enum { kUnseen, kOpen, kDone };
    BYTE state[256];
    for (int c = 0; c < 256; ++c) {
        state[c] = m_pair[c] ? kUnseen : kDone;
        m_length[c] = 1;
    }
    const size_t saturated = kMaxBlockOutput + 1;
    m_orderCount = 0;
    BYTE path[257];
    for (int root = 0; root < 256; ++root) {
        if (state[root] != kUnseen)
            continue;
        int depth = 0;
        path[depth++] = static_cast<BYTE>(root);
        state[root] = kOpen;
        while (depth > 0) {
            const BYTE c = path[depth - 1];
            const BYTE parts[2] = {m_left[c], m_right[c]};
            bool descended = false;
            for (BYTE part : parts) {
                if (state[part] == kOpen)
                    return false;
                if (state[part] == kUnseen) {
                    // Open codes on the path are distinct, so depth stays
                    // below 256.
                    state[part] = kOpen;
                    path[depth++] = part;
                    descended = true;
                    break;
                }
            }
            if (descended)
                continue;
            m_length[c] = std::min(saturated, m_length[parts[0]] + m_length[parts[1]]);
            m_order[m_orderCount++] = c;
            state[c] = kDone;
            --depth;
        }
    }
    return true;
}

// Spells out every short code once per block, parts before the codes made
// of them, so the expansion itself only copies.
void BpeExpander::SpellShortCodes() {
    size_t used = 256;
    for (int c = 0; c < 256; ++c)
        m_spelledAt[c] = m_pair[c] ? -1 : c;
    for (int i = 0; i < m_orderCount; ++i) {
        const BYTE c = m_order[i];
        const size_t length = m_length[c];
        if (length > kMaxSpelled || used + length > 256 + kSpellRoom)
            continue;
        const BYTE left = m_left[c], right = m_right[c];
        if (m_spelledAt[left] < 0 || m_spelledAt[right] < 0)
            continue;
        std::memcpy(m_text + used, m_text + m_spelledAt[left], m_length[left]);
        std::memcpy(m_text + used + m_length[left], m_text + m_spelledAt[right], m_length[right]);
        m_spelledAt[c] = static_cast<int>(used);
        used += length;
    }
}

BpeExpander::Step BpeExpander::Next(std::vector<BYTE>& block) {
    block.clear();
    return ExpandBlock(block);
}

BpeExpander::Step BpeExpander::ExpandBlock(std::vector<BYTE>& block) {
    if (m_pos >= m_size)
        return kEnd;
    const size_t tableStart = m_pos;
    if (!ReadTable())
        return kDamaged;
    if (!MeasureCodes())
        return Fail(tableStart, "the pair table has a code that contains itself");
    BYTE high, low;
    if (!ReadByte(high, "the block size is cut short") ||
        !ReadByte(low, "the block size is cut short"))
        return kDamaged;
    const size_t packed = static_cast<size_t>(high) << 8 | low;
    if (packed > m_size - m_pos)
        return Fail(m_size, "the packed data is cut short");

    const BYTE* in = m_data + m_pos;
    size_t total = 0;
    for (size_t i = 0; i < packed; ++i) {
        total += m_length[in[i]];
        if (total > kMaxBlockOutput)
            return Fail(m_pos + i, "the block expands beyond 64 KB");
    }
    SpellShortCodes();
    const size_t start = block.size();
    // Every copy is whole chunks; the slack past the end takes the overrun.
    block.resize(start + total + kChunk);
    BYTE* out = block.data() + start;
    const auto copy = [&](BYTE code) {
        const BYTE* from = m_text + m_spelledAt[code];
        const size_t length = m_length[code];
        for (size_t done = 0; done < length; done += kChunk)
            std::memcpy(out + done, from + done, kChunk);
        out += length;
    };
    // The stack holds one pending right half per enclosing pair plus the two
    // halves just pushed; an acyclic table nests at most 255 pairs, so 256
    // entries always suffice.
    BYTE stack[256];
    for (size_t i = 0; i < packed; ++i) {
        const BYTE first = in[i];
        if (m_spelledAt[first] >= 0) {
            copy(first);
            continue;
        }
        int top = 0;
        stack[top++] = first;
        while (top > 0) {
            const BYTE c = stack[--top];
            if (m_spelledAt[c] >= 0) {
                copy(c);
            } else {
                stack[top++] = m_right[c];
                stack[top++] = m_left[c];
            }
        }
    }
    block.resize(start + total);
    m_pos += packed;
    return kBlock;
}

bool BpeExpander::ExpandAll(const BYTE* data, size_t size, std::vector<BYTE>& out,
                            BpeError* error) {
    BpeExpander expander(data, size);
    for (;;) {
        switch (expander.ExpandBlock(out)) {
        case kBlock:
            break;
        case kEnd:
            return true;
        case kDamaged:
            if (error)
                *error = expander.Error();
            return false;
        }
    }
}
