// Why a stored print table (a task, a form layout, a row map) or a
// print-form file could not be read, and where: the offset counts from the
// first byte of the entry or file.
#pragma once

#include <cstddef>
#include <string>

struct PrintDataError {
    size_t offset = 0;
    std::string cause;

    // "cause at offset N", the text the tools and the logs show.
    std::string Describe() const { return cause + " at offset " + std::to_string(offset); }
};
