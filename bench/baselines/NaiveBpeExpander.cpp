/*
 * Expands block after block until the input ends: each brings its own pair table, then a two-byte
 * count of packed bytes, which a stack turns back into text.
 */
#include "bench/baselines/NaiveBpeExpander.h"

namespace baseline {

void NaiveBpeExpand(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    size_t pos = 0;
    uint8_t left[256], right[256], stack[256];
    while (pos < size) {
        for (int c = 0; c < 256; ++c)
            left[c] = static_cast<uint8_t>(c);
        int code = 0;
        int count = data[pos++];
        for (;;) {
            int explicitCodes = count + 1;
            // A count above 127 passes over codes that stand for themselves: 130 moves code on by
            // 3, then one code is read. A count of 2 is followed by 3 codes.
            if (count > 127) {
                code += count - 127;
                if (code == 256)
                    break;
                explicitCodes = 1;
            }
            for (int i = 0; i < explicitCodes; ++i, ++code) {
                left[code] = data[pos++];
                if (left[code] != code)
                    right[code] = data[pos++];
            }
            if (code == 256)
                break;
            count = data[pos++];
        }
        size_t packed = static_cast<size_t>(data[pos]) << 8 | data[pos + 1];
        pos += 2;
        int top = 0;
        for (;;) {
            uint8_t c;
            if (top > 0) {
                c = stack[--top];
            } else {
                // The block ends only once the stack is empty too.
                if (packed == 0)
                    break;
                c = data[pos++];
                --packed;
            }
            if (c == left[c]) {
                out.push_back(c);
            } else {
                // The right half goes in first, so the left comes out first.
                stack[top++] = right[c];
                stack[top++] = left[c];
            }
        }
    }
}

} // namespace baseline
