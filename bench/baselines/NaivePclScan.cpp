/*
 * Walks the page from escape to escape, counting text runs and commands and summing the numbers.
 * Each run overwrites text, so it ends up holding the last one.
 */
#include "bench/baselines/NaivePclScan.h"

#include <cstring>

namespace baseline {

PclScanTotals NaivePclScan(const uint8_t* data, size_t size, std::string& text) {
    PclScanTotals totals;
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    while (p < end) {
        const uint8_t* esc = static_cast<const uint8_t*>(std::memchr(p, 27, end - p));
        if (!esc)
            esc = end;
        if (esc > p) {
            text.assign(reinterpret_cast<const char*>(p), esc - p);
            ++totals.runs;
        }
        p = esc;
        if (p >= end)
            break;
        ++p; // ESC
        if (p >= end)
            break;
        const uint8_t parameter = *p++;
        if (parameter < 33 || parameter > 47)
            continue; // a two-character escape
        if (p < end && *p >= 96 && *p <= 126)
            ++p; // group
        while (p < end) {
            double value = 0;
            double sign = 1;
            if (*p == '+' || *p == '-')
                sign = *p++ == '-' ? -1 : 1;
            while (p < end && *p >= '0' && *p <= '9')
                value = value * 10 + (*p++ - '0');
            if (p < end && *p == '.') {
                // For .25 this adds 2 * 0.1, then 5 * 0.01.
                double scale = 0.1;
                for (++p; p < end && *p >= '0' && *p <= '9'; ++p, scale /= 10)
                    value += (*p - '0') * scale;
            }
            // A command without digits adds 0.
            totals.valueSum += sign * value;
            if (p >= end)
                break;
            const uint8_t letter = *p++;
            ++totals.commands;
            // A lower-case letter keeps the escape open for another number under the same group:
            // after ESC, &l1o2A counts two commands and adds 3.
            if (letter < 'a' || letter > 'z')
                break; // an upper-case letter ends the escape
        }
    }
    return totals;
}

} // namespace baseline
