// Baseline: the simplest useful pass over a PCL page.  It finds each escape
// with memchr, copies the text run before it whole, and parses the escape's
// parameter, group, numbers and letters; it keeps no printer state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace baseline {

struct PclScanTotals {
    size_t runs = 0;
    size_t commands = 0;
    double valueSum = 0;
};

PclScanTotals NaivePclScan(const uint8_t* data, size_t size, std::string& text);

} // namespace baseline
