// What every golden-file test agrees on: QOR_UPDATE_GOLDEN=1 rewrites the
// stored files for a review in the diff instead of comparing with them, and
// a result that differs is left beside the test program for a look.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ctest {

inline bool UpdatingGolden() {
    const char* update = std::getenv("QOR_UPDATE_GOLDEN");
    return update && *update == '1';
}

// golden-failures/ in the test program's folder (the working folder when the
// program's own path cannot be read).
inline std::filesystem::path GoldenFailureDir() {
    char exe[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::filesystem::path base =
        n > 0 ? std::filesystem::path(std::string(exe, static_cast<size_t>(n))).parent_path()
              : std::filesystem::current_path();
    return base / "golden-failures";
}

} // namespace ctest
