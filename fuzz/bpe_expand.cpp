// Expands arbitrary bytes as a packed print-form entry, then checks that the
// compressor round-trips the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "printing/BpeCompressor.h"
#include "printing/BpeExpander.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> out;
    BpeError error;
    if (!BpeExpander::ExpandAll(data, size, out, &error) &&
        (error.offset > size || error.cause.empty()))
        std::abort();

    const std::vector<BYTE> packed = BpeCompressor::Compress(data, size);
    std::vector<BYTE> back;
    if (!BpeExpander::ExpandAll(packed.data(), packed.size(), back) ||
        back != std::vector<BYTE>(data, data + size))
        std::abort();
    return 0;
}
