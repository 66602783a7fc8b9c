// The heap's first megabytes advised for large pages, and (with the
// system's allocator) the buffers a program makes at start landing there.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "platform/core/LargePageHeap.h"

namespace large_page_heap_test {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSystemAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSystemAllocator = false;
#else
constexpr bool kSystemAllocator = true;
#endif
#else
constexpr bool kSystemAllocator = true;
#endif

// The flags of the mapping holding `address`, from /proc/self/smaps.
std::string FlagsOfMappingAt(uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = address >= from && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

// Runs in a child, as the allocator's settings are the whole process's:
// 0 when all held, else the number of the check that failed; 9 when the
// system offers no large pages.
int CheckInChild() {
    const platform::LargePageHeap::Range range = platform::LargePageHeap::Prepare();
    if (range.size == 0)
        return 9;
    const auto begin = reinterpret_cast<uintptr_t>(range.begin);
    if (begin % platform::LargePageHeap::kLargePage != 0 ||
        range.size % platform::LargePageHeap::kLargePage != 0)
        return 1;
    if (range.size + 2 * platform::LargePageHeap::kLargePage < platform::LargePageHeap::kReserve)
        return 2;
    if (FlagsOfMappingAt(begin).find(" hg") == std::string::npos)
        return 3;
    if (kSystemAllocator) {
        // Buffers made after it are cut from the advised addresses: one
        // larger than what lies before the first large page reaches in.
        const size_t size = 2 * platform::LargePageHeap::kLargePage + 4096;
        auto* picture = static_cast<char*>(std::malloc(size));
        const auto from = reinterpret_cast<uintptr_t>(picture);
        const bool reaches = from + size > begin && from + size <= begin + range.size;
        std::free(picture);
        if (!reaches)
            return 4;
    }
    return 0;
}

TEST(LargePageHeap, AdvisesTheHeapsFirstMegabytesAndBuffersComeFromThere) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(CheckInChild());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 9)
        GTEST_SKIP() << "no large pages here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace large_page_heap_test
