// Whole files as the tests read and write them: the bytes as they are, with
// nothing translated on the way.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ctest {

// The whole of a file; empty when there is none.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `bytes` as the whole of the file at `path`, replacing what it held.
inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace ctest
