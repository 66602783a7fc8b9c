// Why a packed stream could not be expanded, and where: the offset counts
// from the first byte handed to the expander.
#pragma once

#include <cstddef>
#include <string>

struct BpeError {
    size_t offset = 0;
    std::string cause;
};
