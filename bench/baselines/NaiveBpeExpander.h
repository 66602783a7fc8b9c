// Baseline: the textbook byte-pair expander (an explicit stack, one byte at a
// time), reading the same block format as the program's expander.  Input is
// trusted: it only ever sees what our own compressor wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace baseline {

void NaiveBpeExpand(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

} // namespace baseline
