// A fuzz input for a reader that takes a path: the bytes are written whole to
// a file, which the reader then opens as it would a stored or downloaded one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/testing/ScratchRoot.h"

// Writes `data` to `path`, replacing what was there; false when the file
// cannot be made.
inline bool WriteInputFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // An empty input may come as a null pointer, which fwrite must not get.
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    return true;
}

// A path of this run's own under the scratch root: `prefix`, the process id
// (shards run side by side) and `extension`.
inline std::string RunInputPath(const char* prefix, const char* extension) {
    return (ScratchRoot() / (prefix + std::to_string(::getpid()) + extension)).string();
}
