/*
 * Exercises BPEExpandFile, which expands the packed bytes between two offsets of one file into
 * another file. A test writes its input to a scratch folder through the fixture, makes the call
 * with full paths, then checks the return code and the bytes of the destination. The cases cover
 * choosing a stretch, finding the source by name, open failures, a stretch too large to hold, and
 * damaged data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/testing/ScratchRoot.h"
#include "platform/window/MessageBoxScript.h"
#include "printing/BPEExpandFile.h"
#include "printing/BpeCompressor.h"

namespace bpe_expand_file_test {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

class BPEExpandFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs going on side by side out of each other's
        // folders.
        m_dir = ScratchRoot() / ("qor_bpe_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string PathOf(const char* name) const { return (m_dir / name).string(); }

    void Write(const char* name, const Bytes& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::string Read(const char* name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        // Copies raw characters, white space included. A file that cannot be opened also reads as
        // an empty string, so an empty result alone does not prove that the file exists.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static Bytes Pack(const std::string& s) {
        return BpeCompressor::Compress(reinterpret_cast<const BYTE*>(s.data()), s.size());
    }

    fs::path m_dir;
};

TEST_F(BPEExpandFileTest, ExpandsOneEntryBetweenItsOffsets) {
    // A header, then two packed entries back to back, as in a print-form file.
    const std::string first = "\x1b"
                              "E first page \r\n first page \r\n first page";
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and E is one.
    const std::string second = "\x1b"
                               "E second page, second page, second page";
    Bytes file(264, 0);
    const Bytes a = Pack(first);
    const Bytes b = Pack(second);
    file.insert(file.end(), a.begin(), a.end());
    file.insert(file.end(), b.begin(), b.end());
    Write("FORM.XWD", file);

    // Offsets count from the beginning of the file and the end offset is exclusive, so the end of
    // one entry is the start of the next.
    const DWORD start = 264 + static_cast<DWORD>(a.size());
    const DWORD end = start + static_cast<DWORD>(b.size());
    EXPECT_EQ(BPEExpandFile(PathOf("FORM.XWD").c_str(), PathOf("out2").c_str(), start, end),
              BPE_OK);
    EXPECT_EQ(Read("out2"), second);
    EXPECT_EQ(BPEExpandFile(PathOf("FORM.XWD").c_str(), PathOf("out1").c_str(), 264, start),
              BPE_OK);
    EXPECT_EQ(Read("out1"), first);
    // End offset 0 runs to the end of the file: both entries.
    EXPECT_EQ(BPEExpandFile(PathOf("FORM.XWD").c_str(), PathOf("both").c_str(), 264, 0), BPE_OK);
    EXPECT_EQ(Read("both"), first + second);
}

// The file is stored in upper case and asked for in lower case. The destination is read back by
// the exact spelling it was given.
TEST_F(BPEExpandFileTest, NamesResolveIgnoringCase) {
    Write("QORFORM.XWD", Pack("some page"));
    EXPECT_EQ(BPEExpandFile(PathOf("qorform.xwd").c_str(), PathOf("QORFORM.$$$").c_str(), 0, 0),
              BPE_OK);
    EXPECT_EQ(Read("QORFORM.$$$"), "some page");
}

TEST_F(BPEExpandFileTest, EmptyStretchGivesAnEmptyFile) {
    Write("in", Pack("abc"));
    // Start and end are both 3, so there is nothing to expand, even though offset 3 falls inside a
    // block.
    EXPECT_EQ(BPEExpandFile(PathOf("in").c_str(), PathOf("out").c_str(), 3, 3), BPE_OK);
    EXPECT_TRUE(fs::exists(PathOf("out")));
    EXPECT_EQ(Read("out"), "");
    EXPECT_EQ(BPEExpandFile(PathOf("in").c_str(), PathOf("past").c_str(), 1000, 0), BPE_OK);
    EXPECT_EQ(Read("past"), "");
}

TEST_F(BPEExpandFileTest, ReportsOpenFailures) {
    Write("in", Pack("abc"));
    EXPECT_EQ(BPEExpandFile(PathOf("missing").c_str(), PathOf("out").c_str(), 0, 0),
              BPE_SOURCE_FAILED);
    EXPECT_EQ(BPEExpandFile(nullptr, PathOf("out").c_str(), 0, 0), BPE_SOURCE_FAILED);
    EXPECT_EQ(BPEExpandFile("", PathOf("out").c_str(), 0, 0), BPE_SOURCE_FAILED);
    EXPECT_EQ(BPEExpandFile(PathOf("in").c_str(), PathOf("no/such/dir").c_str(), 0, 0),
              BPE_DEST_FAILED);
    EXPECT_EQ(BPEExpandFile(PathOf("in").c_str(), nullptr, 0, 0), BPE_DEST_FAILED);
}

TEST_F(BPEExpandFileTest, StretchTooLargeToHoldIsReportedAsNoMemory) {
    // A sparse file far larger than any print form: nothing is read into
    // memory, the user is told, and no destination is made.
    Write("huge", Pack("abc"));
    // Grows the file to 67,108,865 bytes, one more than 64 MB; the added bytes are zeros.
    fs::resize_file(PathOf("huge"), (64u << 20) + 1);
    platform::MessageBoxScript::Reset();
    EXPECT_EQ(BPEExpandFile(PathOf("huge").c_str(), PathOf("out").c_str(), 0, 0),
              BPE_SOURCE_FAILED);
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageBoxScript::Shown()[0].text,
              "Unable to allocate enough memory to compress file.");
    EXPECT_FALSE(fs::exists(PathOf("out")));
    // The same file read up to an end offset is an ordinary entry.
    EXPECT_EQ(BPEExpandFile(PathOf("huge").c_str(), PathOf("out").c_str(), 0,
                            static_cast<DWORD>(Pack("abc").size())),
              BPE_OK);
    EXPECT_EQ(Read("out"), "abc");
    // Still one box: the second call showed none, so the limit applies to the stretch and not to
    // the file.
    EXPECT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    platform::MessageBoxScript::Reset();
}

TEST_F(BPEExpandFileTest, DamagedEntryIsAnErrorWithFileOffsetAndKeepsWholeBlocks) {
    Bytes file(10, 0);
    const Bytes good = {255, 128, 254, 0, 2, 'o', 'k'};
    file.insert(file.end(), good.begin(), good.end());
    file.insert(file.end(), {255, 128, 254, 0, 9, 'x'}); // data cut short
    Write("in", file);
    BpeError error;
    EXPECT_EQ(BPEExpandFile(PathOf("in").c_str(), PathOf("out").c_str(), 10, 0, &error),
              BPE_DAMAGED);
    // The offset counts from the start of the file, not of the stretch: 10 leading bytes, 7 of the
    // good block and 6 of the cut one make 23.
    EXPECT_EQ(error.offset, file.size());
    EXPECT_NE(error.cause.find("cut short"), std::string::npos);
    EXPECT_EQ(Read("out"), "ok");
}

TEST_F(BPEExpandFileTest, BlockRunningPastTheEndOffsetIsDamaged) {
    const Bytes packed = Pack("a block that is longer than its stated entry");
    Write("in", packed);
    BpeError error;
    // The block's last byte is present in the file but lies beyond the end offset, so the reader
    // must not use it. No part of the block reaches the output.
    EXPECT_EQ(BPEExpandFile(PathOf("in").c_str(), PathOf("out").c_str(), 0,
                            static_cast<DWORD>(packed.size() - 1), &error),
              BPE_DAMAGED);
    EXPECT_EQ(Read("out"), "");
}

} // namespace bpe_expand_file_test
