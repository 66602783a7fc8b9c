#include "printing/BpeExpander.h"

#include <algorithm>
#include <cstring>

BpeExpander::BpeExpander(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0) {
    // A row is copied whole: the bytes past a code's own are defined.
    std::memset(m_spelled, 0, sizeof m_spelled);
    for (int c = 0; c < 256; ++c) {
        m_left[c] = static_cast<BYTE>(c);
        m_right[c] = 0;
        m_state[c] = kDone;
        m_length[c] = 1;
        m_spelled[c][0] = static_cast<BYTE>(c);
        m_longAt[c] = -1;
    }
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
    // The last block's pair codes stand for themselves again.
    for (int i = 0; i < m_pairCount; ++i) {
        const BYTE c = m_pairs[i];
        m_left[c] = c;
        m_right[c] = 0;
        m_state[c] = kDone;
        m_length[c] = 1;
        m_spelled[c][0] = c;
        m_longAt[c] = -1;
    }
    m_pairCount = 0;
    m_longUsed = 0;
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
            m_state[code] = kUnseen;
            m_pairs[m_pairCount++] = static_cast<BYTE>(code);
        }
        if (code == 256)
            return true;
        if (!ReadByte(count, cutShort))
            return false;
    }
}

// Measures the pair codes bottom-up, each after the codes it is made of,
// refusing a table in which a code refers back to itself (directly or
// through other codes): expanding such a code would never end.  A short
// code is spelled from its halves' rows as it is measured.
bool BpeExpander::MeasureCodes() {
    const size_t saturated = kMaxBlockOutput + 1;
    const auto measure = [&](BYTE c, BYTE left, BYTE right) {
        const size_t leftLength = m_length[left];
        const size_t length = std::min(saturated, leftLength + m_length[right]);
        m_length[c] = length;
        if (length <= kSlot) {
            std::memcpy(m_spelled[c], m_spelled[left], kSlot);
            std::memcpy(m_spelled[c] + leftLength, m_spelled[right], kSlot);
        }
        m_state[c] = kDone;
    };
    BYTE path[257];
    // Packers hand out pair codes from the top down, each made of codes
    // handed out before it: walked from the bottom of the table up, a code's
    // halves are nearly always measured already.
    for (int i = m_pairCount - 1; i >= 0; --i) {
        const BYTE root = m_pairs[i];
        if (m_state[root] != kUnseen)
            continue;
        if (m_state[m_left[root]] == kDone && m_state[m_right[root]] == kDone) {
            measure(root, m_left[root], m_right[root]);
            continue;
        }
        int depth = 0;
        path[depth++] = root;
        m_state[root] = kOpen;
        while (depth > 0) {
            const BYTE c = path[depth - 1];
            const BYTE left = m_left[c], right = m_right[c];
            if (m_state[left] != kDone || m_state[right] != kDone) {
                const BYTE part = m_state[left] != kDone ? left : right;
                if (m_state[part] == kOpen)
                    return false;
                // Open codes on the path are distinct, so depth stays
                // below 256.
                m_state[part] = kOpen;
                path[depth++] = part;
                continue;
            }
            measure(c, left, right);
            --depth;
        }
    }
    return true;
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
    // Lengths are saturated just above the limit and there are fewer than
    // 64 K of them, so the sum cannot wrap: the place the limit was passed
    // is looked for only when it was.
    // Four sums side by side keep the additions from waiting on each other.
    size_t sums[4] = {0, 0, 0, 0};
    size_t i = 0;
    for (; i + 4 <= packed; i += 4)
        for (size_t k = 0; k < 4; ++k)
            sums[k] += m_length[in[i + k]];
    for (; i < packed; ++i)
        total += m_length[in[i]];
    total += sums[0] + sums[1] + sums[2] + sums[3];
    if (total > kMaxBlockOutput) {
        total = 0;
        for (size_t i = 0; i < packed; ++i) {
            total += m_length[in[i]];
            if (total > kMaxBlockOutput)
                return Fail(m_pos + i, "the block expands beyond 64 KB");
        }
    }
    const size_t start = block.size();
    // Every copy is a whole row; the slack past the end takes the overrun.
    block.resize(start + total + kSlot);
    BYTE* out = block.data() + start;
    for (size_t i = 0; i < packed; ++i) {
        const BYTE code = in[i];
        const size_t length = m_length[code];
        if (length <= kSlot) {
            std::memcpy(out, m_spelled[code], kSlot);
            out += length;
            continue;
        }
        if (m_longAt[code] < 0 && length <= kMaxSpelled && m_longUsed + length <= kSpellRoom) {
            Walk(code, m_long + m_longUsed);
            m_longAt[code] = static_cast<int>(m_longUsed);
            m_longUsed += length;
        }
        if (m_longAt[code] < 0) {
            out = Walk(code, out);
            continue;
        }
        const BYTE* from = m_long + m_longAt[code];
        for (size_t done = 0; done < length; done += kSlot)
            std::memcpy(out + done, from + done, kSlot);
        out += length;
    }
    block.resize(start + total);
    m_pos += packed;
    return kBlock;
}

BYTE* BpeExpander::Walk(BYTE code, BYTE* to) const {
    // The stack holds one pending right half per enclosing pair plus the two
    // halves just pushed; an acyclic table nests at most 255 pairs, so 256
    // entries always suffice.
    BYTE stack[256];
    int top = 0;
    stack[top++] = code;
    while (top > 0) {
        const BYTE c = stack[--top];
        if (m_length[c] <= kSlot) {
            std::memcpy(to, m_spelled[c], kSlot);
            to += m_length[c];
        } else {
            stack[top++] = m_right[c];
            stack[top++] = m_left[c];
        }
    }
    return to;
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
