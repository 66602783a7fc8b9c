#include "platform/core/MulDiv.h"

#include <climits>
#include <cstdint>

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    int64_t q = product / c;
    const int64_t r = product % c;
    // Round half away from zero: twice the remainder against the divisor.
    const int64_t r2 = r < 0 ? -r : r;
    const int64_t c2 = c < 0 ? -static_cast<int64_t>(c) : c;
    if (2 * r2 >= c2)
        q += ((product < 0) != (c < 0)) ? -1 : 1;
    if (q > INT_MAX || q < INT_MIN)
        return -1;
    return static_cast<int>(q);
}
