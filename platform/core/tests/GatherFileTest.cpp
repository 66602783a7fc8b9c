/*
 * Checks that an archive stored through GatherFile reaches the disk byte for byte as one stored in
 * memory. WriteMixed feeds the same content to both kinds of file, and the gathered pieces then go
 * to WriteFileReplacing through different FileOps: the system's, one that cuts writes short, and
 * one that can fail a chosen write. A failed write must leave the old file as it was.
 */
#include "platform/core/GatherFile.h"

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/CArchive.h"
#include "platform/core/CMemFile.h"
#include "platform/core/SystemPaths.h"
#include "platform/testing/FaultyFileOps.h"
#include "platform/testing/TempDir.h"

namespace {

// Binary mode keeps every byte as stored; a file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Numbers, strings and blocks on both sides of the archive's buffer size,
// some of them written as lasting.
void WriteMixed(CArchive& ar, const std::vector<std::string>& blocks) {
    ar << static_cast<DWORD>(blocks.size());
    for (const std::string& block : blocks) {
        // The cast keeps the low 16 bits, so 70000 goes out as 4464. Both archives write the same
        // number and nothing reads it back.
        ar << CString("name") << static_cast<WORD>(block.size());
        ar.WriteLasting(block.data(), static_cast<UINT>(block.size()));
        ar.Write(block.data(), static_cast<UINT>(block.size()));
    }
    ar << CString(std::string(300, 'z').c_str());
}

// Writes at most three bytes per call, so every piece is split.
class ShortWrites : public platform::FileOps {
public:
    ssize_t Write(int fd, const void* data, size_t size) override {
        return FileOps::Write(fd, data, size < 3 ? size : 3);
    }
    ssize_t WriteGathered(int fd, const struct iovec* pieces, int count) override {
        // The caller's pieces are const and are needed again for the rest, so a copy is shortened.
        std::vector<struct iovec> few(pieces, pieces + count);
        // Seven bytes are shared out over the pieces in order: lengths 4, 5 and 6 become 4, 3 and
        // 0, so a call can end in the middle of a piece.
        size_t room = 7;
        for (auto& piece : few) {
            piece.iov_len = std::min(piece.iov_len, room);
            room -= piece.iov_len;
        }
        return ::writev(fd, few.data(), count);
    }
};

} // namespace

TEST(GatherFile, AnArchiveWrittenThroughItStoresTheSameBytesAsInMemory) {
    std::vector<std::string> blocks;
    // Sizes lie just below, at and above the 16-byte buffer, and far beyond it. Each filled block
    // has its own letter, so a swapped one shows.
    for (size_t size : {0u, 1u, 15u, 16u, 17u, 200u, 70000u})
        blocks.push_back(std::string(size, static_cast<char>('a' + size % 26)));
    CMemFile memory;
    {
        // The inner scope ends the archive, which flushes its buffer before the length is taken.
        CArchive ar(&memory, CArchive::store, 16);
        WriteMixed(ar, blocks);
    }
    const DWORD length = memory.GetLength();
    BYTE* image = memory.Detach();
    const std::string expected(reinterpret_cast<char*>(image), length);
    std::free(image);

    GatherFile gathered;
    {
        CArchive ar(&gathered, CArchive::store, 16);
        WriteMixed(ar, blocks);
        // Asked while the archive is still open, so the offset has to include bytes not yet
        // flushed.
        EXPECT_EQ(ar.GetOffset(), static_cast<LONGLONG>(expected.size()));
    }
    EXPECT_EQ(gathered.GetLength(), expected.size());

    TempDir dir;
    struct Case {
        const char* name;
        platform::FileOps* ops;
    };
    ShortWrites shortWrites;
    FaultyFileOps plain;
    // The same pieces are written three times, so writing must not use them up.
    for (const Case& c : {Case{"system", &platform::FileOps::System()},
                          Case{"short writes", &shortWrites}, Case{"write-only seam", &plain}}) {
        const std::string path = dir.file("Biz.qor");
        ASSERT_TRUE(
            platform::WriteFileReplacing(path, gathered.Pieces(), gathered.PieceCount(), *c.ops))
            << c.name;
        EXPECT_EQ(ReadAll(path), expected) << c.name;
    }
}

TEST(GatherFile, AFailedWriteOfAnyPieceLeavesTheOldFile) {
    GatherFile gathered;
    const std::string big(5000, 'v');
    {
        CArchive ar(&gathered, CArchive::store, 16);
        ar << CString("head");
        ar.WriteLasting(big.data(), static_cast<UINT>(big.size()));
        ar << CString("tail");
    }
    TempDir dir;
    const std::string path = dir.file("Biz.qor");
    FaultyFileOps counting;
    ASSERT_TRUE(
        platform::WriteFileReplacing(path, gathered.Pieces(), gathered.PieceCount(), counting));
    // Makes sure the loop below has several writes to fail; with none it would pass without
    // testing anything.
    ASSERT_GE(counting.Seen(FaultyFileOps::kWrite), 3);
    for (int nth = 1; nth <= counting.Seen(FaultyFileOps::kWrite); ++nth) {
        // The counting run and each round need a known old file to compare with.
        dir.write("Biz.qor", "old");
        FaultyFileOps failing(FaultyFileOps::kWrite, nth, ENOSPC);
        EXPECT_FALSE(
            platform::WriteFileReplacing(path, gathered.Pieces(), gathered.PieceCount(), failing))
            << nth;
        EXPECT_EQ(ReadAll(path), "old") << nth;
    }
}
