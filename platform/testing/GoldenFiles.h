// What every golden-file test agrees on: QOR_UPDATE_GOLDEN=1 rewrites the
// stored files for a review in the diff instead of comparing with them, and
// a result that differs is left beside the test program for a look.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/FileBytes.h"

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

// Compares a text with its stored file `golden`, or stores it when asked to.
// A text that differs is left in `failureDir` under the golden's name, and
// the test fails with what `differs(expected)` says of it; a missing golden
// is a fatal failure.
template <class Describe>
void ExpectGoldenText(const std::filesystem::path& golden, const std::filesystem::path& failureDir,
                      const std::string& actual, Describe&& differs) {
    if (UpdatingGolden()) {
        WriteAll(golden, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
    const std::string expected = ReadAll(golden);
    if (expected != actual) {
        std::filesystem::create_directories(failureDir);
        WriteAll(failureDir / golden.filename(), actual);
        ADD_FAILURE() << differs(expected);
    }
}

} // namespace ctest
