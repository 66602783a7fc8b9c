/*
 * Checks copying, whole-file writing, deletion and folder probing against real files in a
 * temporary folder. The tests set files up through dir with forward-slash paths, then call the
 * helpers with the backslash paths that Win builds, often in another letter case, so that name
 * lookup is exercised along with the operation itself. Results are read back from disk, and the
 * number of entries in the folder shows whether a working file was left behind. Destinations that
 * accept a limited number of bytes play the part of a disk that fills up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "controls/util/FileCopy.h"
#include "platform/core/FileApi.h"
#include "platform/testing/FullDiskFile.h"
#include "platform/testing/TempDir.h"

namespace file_copy_test {

namespace fs = std::filesystem;

// A destination whose disk fills up after a number of bytes.
using FullDiskFile = ctest::FullDiskFile<CCopyFile>;

// gtest builds a new fixture for each test, so Forms starts out empty and the expected entry
// counts include just what the test itself put there.
struct FileCopy : ::testing::Test {
    TempDir dir;

    void SetUp() override { fs::create_directory(dir.file("Forms")); }
    // The program's form of a path in the test folder.
    CString Win(const std::string& relative) const {
        std::string s = dir.win() + "\\" + relative;
        for (char& c : s)
            if (c == '/')
                c = '\\';
        return CString(s.c_str());
    }
    // Byte i holds the low eight bits of i * 7 + i / 251. The second term keeps blocks from
    // looking alike: without it offsets 0 and 2048 would both hold 0, as 2048 * 7 is a multiple of
    // 256, but with it offset 2048 holds 8. A block copied twice or to the wrong place therefore
    // shows up in the comparison.
    std::string Pattern(size_t n) const {
        std::string s(n, '\0');
        for (size_t i = 0; i < n; ++i)
            s[i] = static_cast<char>(i * 7 + i / 251);
        return s;
    }
    // Counts direct entries, folders included, without descending. The iterator throws if the
    // folder does not exist.
    size_t EntriesIn(const std::string& relative) const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.file(relative)))
            ++n;
        return n;
    }
};

TEST_F(FileCopy, CopiesByNameThroughMixedCasePaths) {
    // The sizes cover an empty file, a single byte, lengths at and just past 2048, and a longer
    // file. From the second size on copy.XWD already exists, so the loop also covers replacing an
    // earlier, shorter copy.
    for (size_t size : {size_t(0), size_t(1), size_t(2048), size_t(2049), size_t(10000)}) {
        SCOPED_TRACE(size);
        dir.write("Forms/Source.xwd", Pattern(size));
        // The destination comes first, the source second. Both spell the folder differently from
        // the disk, while the new file keeps the letter case it was asked for.
        ASSERT_TRUE(CopyFileByName(Win("FORMS\\copy.XWD"), Win("forms\\SOURCE.XWD")));
        EXPECT_EQ(dir.read("Forms/copy.XWD"), Pattern(size));
    }
    // Only the copy and its source are left: no working file stays behind.
    EXPECT_EQ(EntriesIn("Forms"), 2u);
    // A missing source must be noticed before a destination is left behind.
    EXPECT_FALSE(CopyFileByName(Win("Forms\\x"), Win("Forms\\missing")));
    EXPECT_FALSE(fs::exists(dir.file("Forms/x")));
}

TEST_F(FileCopy, OpenSourceKeepsItsPositionAndAClosedOneIsCopiedByPath) {
    dir.write("Forms/a.bin", Pattern(5000));
    CCopyFile source;
    ASSERT_TRUE(source.Open(Win("Forms\\a.bin"), CFile::modeRead | CFile::typeBinary));
    // The copy must hold all 5000 bytes although the source stands in the middle, and the caller
    // must find the source at 1234 again afterwards.
    source.Seek(1234, CFile::begin);
    EXPECT_TRUE(CopyFileTo(Win("Forms\\b.bin"), source));
    EXPECT_EQ(source.GetPosition(), 1234u);
    EXPECT_EQ(dir.read("Forms/b.bin"), Pattern(5000));
    source.Close();

    // This object has just a path and no open file, so the copy has to open the source by that
    // path. The path must still be set afterwards.
    CCopyFile closed;
    closed.SetFilePath(Win("Forms\\a.bin"));
    EXPECT_TRUE(CopyFileTo(Win("Forms\\c.bin"), closed));
    EXPECT_EQ(dir.read("Forms/c.bin"), Pattern(5000));
    EXPECT_EQ(closed.GetFilePath(), Win("Forms\\a.bin"));
}

TEST_F(FileCopy, CopyingAFileOntoItselfIsRefusedAndLosesNothing) {
    dir.write("Forms/Self.dat", Pattern(3000));
    // The hard link is a second name for the same data, so comparing path texts cannot reveal it.
    // Emptying such a destination before reading would destroy the source.
    fs::create_hard_link(dir.file("Forms/Self.dat"), dir.file("Forms/Link.dat"));
    for (const char* target : {"Forms\\Self.dat", "FORMS\\SELF.DAT", "Forms\\Link.dat"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(CopyFileByName(Win(target), Win("Forms\\Self.dat")));
        CCopyFile open;
        ASSERT_TRUE(open.Open(Win("Forms\\Self.dat"), CFile::modeRead | CFile::typeBinary));
        open.SetFilePath(Win("Forms\\Self.dat"));
        EXPECT_FALSE(CopyFileTo(Win(target), open));
        // Checked for each spelling, because a refusal that came after the file had been truncated
        // would still return FALSE.
        EXPECT_EQ(dir.read("Forms/Self.dat"), Pattern(3000));
    }
}

TEST_F(FileCopy, AFailedCopyLeavesNoPartFileAndKeepsTheOldDestination) {
    dir.write("Forms/big.bin", Pattern(9000));
    CCopyFile source;
    ASSERT_TRUE(source.Open(Win("Forms\\big.bin"), CFile::modeRead | CFile::typeBinary));
    source.Seek(100, CFile::begin);

    // 4096 bytes of room against 9000 to copy makes the write fail partway, after some data has
    // already been accepted.
    FullDiskFile fresh(4096);
    fresh.SetFilePath(Win("Forms\\new.bin"));
    EXPECT_FALSE(BlockCopy(fresh, source));
    EXPECT_FALSE(fs::exists(dir.file("Forms/new.bin")));
    // After a failure both objects are usable again: the destination is closed but keeps its path,
    // and the source is back at 100, where it stood before.
    EXPECT_FALSE(fresh.IsOpen());
    EXPECT_EQ(fresh.GetFilePath(), Win("Forms\\new.bin"));
    EXPECT_EQ(source.GetPosition(), 100u);

    dir.write("Forms/old.bin", "earlier contents");
    // Now the destination already exists under another letter case. The old contents must survive,
    // so they may not be touched before the new data is complete.
    FullDiskFile over(100);
    over.SetFilePath(Win("Forms\\OLD.BIN"));
    EXPECT_FALSE(BlockCopy(over, source));
    EXPECT_EQ(dir.read("Forms/old.bin"), "earlier contents");
    // The two entries are big.bin and old.bin; a forgotten working file would make three.
    EXPECT_EQ(EntriesIn("Forms"), 2u);

    // With room enough the same destination class copies everything.
    FullDiskFile roomy(100000);
    roomy.SetFilePath(Win("Forms\\old.bin"));
    EXPECT_TRUE(BlockCopy(roomy, source));
    EXPECT_EQ(dir.read("Forms/old.bin"), Pattern(9000));
}

TEST_F(FileCopy, ReadOnlyDestinationsAndMissingFoldersAreRefused) {
    dir.write("Forms/src.bin", Pattern(100));
    dir.write("Forms/locked.bin", "keep me");
    // A read-only destination is refused, unlike in ForceDeleteFile and CreateFileInDirectoryOf,
    // which get past the attribute.
    ASSERT_TRUE(SetFileAttributes(Win("Forms\\locked.bin"), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CopyFileByName(Win("Forms\\locked.bin"), Win("Forms\\src.bin")));
    EXPECT_EQ(dir.read("Forms/locked.bin"), "keep me");
    EXPECT_FALSE(CopyFileByName(Win("NoSuchDir\\x.bin"), Win("Forms\\src.bin")));
    // Here the destination names an existing folder.
    EXPECT_FALSE(CopyFileByName(Win("Forms"), Win("Forms\\src.bin")));
    EXPECT_FALSE(CopyFileByName("", Win("Forms\\src.bin")));
    EXPECT_FALSE(CopyFileByName(nullptr, Win("Forms\\src.bin")));
}

TEST_F(FileCopy, SafeReadWriteAndReadLineNeverRaise) {
    char buffer[64];
    CCopyFile closed;
    // On a file that was never opened the calls report 0 or FALSE instead of throwing, so callers
    // must look at the result.
    EXPECT_EQ(closed.SafeRead(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(closed.SafeWrite("x", 1));
    EXPECT_EQ(closed.ReadLine(buffer, sizeof buffer), 0u);

    dir.write("lines.txt", "first line\r\nsecond\r\n");
    CCopyFile text;
    // Text mode turns each \r\n into a single \n, which is why the lines below end in \n and
    // "second\n" counts 7 characters.
    ASSERT_TRUE(text.Open(Win("lines.txt"), CFile::modeRead | CFile::typeText));
    EXPECT_EQ(text.SafeRead(nullptr, 5), 0u);
    EXPECT_EQ(text.SafeRead(buffer, 0), 0u);
    // The size includes the terminating null: 6 leaves room for the five characters of "first".
    // The rest of the line stays for the next call.
    EXPECT_EQ(text.ReadLine(buffer, 6), 5u);
    EXPECT_STREQ(buffer, "first");
    text.ReadLine(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, " line\n");
    EXPECT_EQ(text.ReadLine(buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "second\n");
    // At the end of the file the result is 0 and the buffer is emptied, so no earlier line can be
    // mistaken for a new one.
    EXPECT_EQ(text.ReadLine(buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    // Writing to a file opened for reading fails, and says so.
    EXPECT_FALSE(text.SafeWrite("x", 1));

    // Three bytes fit exactly, and the next one fails.
    FullDiskFile full(3);
    ASSERT_TRUE(full.Open(Win("full.bin"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(full.SafeWrite("abc", 3));
    EXPECT_FALSE(full.SafeWrite("d", 1));
    // A null buffer or a length of 0 also counts as a failed write.
    EXPECT_FALSE(full.SafeWrite(nullptr, 1));
    EXPECT_FALSE(full.SafeWrite("d", 0));
}

TEST_F(FileCopy, ForceDeleteRemovesReadOnlyFilesAndReportsOnesThatStay) {
    dir.write("Forms/ro.bin", "x");
    ASSERT_TRUE(SetFileAttributes(Win("Forms\\ro.bin"), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(ForceDeleteFile(Win("FORMS\\RO.BIN")));
    EXPECT_FALSE(fs::exists(dir.file("Forms/ro.bin")));
    // Nothing of that name is left, so there is nothing to report.
    EXPECT_TRUE(ForceDeleteFile(Win("Forms\\never.bin")));
    // A folder is no file to delete: it stays, and the delete says so.
    EXPECT_FALSE(ForceDeleteFile(Win("Forms")));
    EXPECT_TRUE(fs::exists(dir.file("Forms")));
    EXPECT_FALSE(ForceDeleteFile(nullptr));

    // A folder counts as existing too, so TRUE does not mean that the path can be opened as a
    // file.
    EXPECT_TRUE(FileExists(Win("FORMS")));
    EXPECT_FALSE(FileExists(Win("Forms\\ro.bin")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(nullptr));
}

TEST_F(FileCopy, ProbesFoldersForWriting) {
    // The last element is just a placeholder: anything.xwd does not exist, and the folder before
    // it is what gets probed. The probe must leave nothing behind.
    EXPECT_TRUE(CanWriteToDirectory(Win("Forms\\anything.xwd")));
    EXPECT_EQ(EntriesIn("Forms"), 0u);
    // A probe left by an earlier run is taken and removed.
    dir.write("Forms/YRA_FILE.$$$", "old");
    EXPECT_TRUE(CanWriteToDirectory(Win("forms\\x")));
    EXPECT_EQ(EntriesIn("Forms"), 0u);

    // plain.txt is a file, so nothing can be created beneath it.
    dir.write("plain.txt", "not a folder");
    EXPECT_FALSE(CanWriteToDirectory(Win("plain.txt\\x")));
    EXPECT_FALSE(CanWriteToDirectory(Win("NoSuchDir\\x")));
    // Probing must not create the folder it asks about.
    EXPECT_FALSE(fs::exists(dir.file("NoSuchDir")));
    EXPECT_FALSE(CanWriteToDirectory(nullptr));

    dir.write("Forms/MARK.TXT", "old contents");
    ASSERT_TRUE(SetFileAttributes(Win("Forms\\MARK.TXT"), FILE_ATTRIBUTE_READONLY));
    // The folder is taken from the first path and the name from the second argument. An existing
    // file is emptied even when it is read-only.
    EXPECT_TRUE(CreateFileInDirectoryOf(Win("Forms\\x.xwd"), "MARK.TXT"));
    EXPECT_EQ(dir.read("Forms/MARK.TXT"), "");
    EXPECT_FALSE(CreateFileInDirectoryOf(Win("NoSuchDir\\x"), "MARK.TXT"));
    EXPECT_FALSE(CreateFileInDirectoryOf(Win("Forms\\x"), ""));
}

TEST_F(FileCopy, WritesFilesWholeAndLetsGoOfOneWhoseWriteFails) {
    // A longer file of that name is replaced, not written over at its start.
    dir.write("Forms/plan.txt", std::string(5000, 'o'));
    ASSERT_TRUE(WriteWholeFile(Win("FORMS\\Plan.txt"), "new text"));
    EXPECT_EQ(dir.read("Forms/plan.txt"), "new text");
    EXPECT_FALSE(WriteWholeFile(Win("NoSuchDir\\plan.txt"), "x"));
    EXPECT_FALSE(fs::exists(dir.file("NoSuchDir")));

    FullDiskFile roomy(100);
    ASSERT_TRUE(roomy.Open(Win("roomy.bin"), CFile::modeCreate | CFile::modeWrite));
    // The file is closed on success as well as on failure, so the caller need not close it.
    EXPECT_TRUE(WriteAndClose(roomy, "abcd"));
    EXPECT_FALSE(roomy.IsOpen());
    EXPECT_EQ(dir.read("roomy.bin"), "abcd");
    // The disk fills up: the write fails and says so, and the file is not
    // left open.
    FullDiskFile full(3);
    ASSERT_TRUE(full.Open(Win("full.bin"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(WriteAndClose(full, "abcd"));
    EXPECT_FALSE(full.IsOpen());
}

// A whole file that does not fit, or cannot be made, leaves the file of that
// name as it was and says why, naming the file.
TEST_F(FileCopy, AWholeFileThatFailsLeavesTheEarlierOneAndSaysWhy) {
    dir.write("Forms/plan.rtf", "the plan exported last week");
    CString error;
    // Ownership passes to the caller through release() once the file is open. If opening fails,
    // the unique_ptr deletes the object and the caller gets null, with the reason left in e.
    const SafeFileWriter::Opener fullDisk = [](LPCTSTR path, UINT flags, CFileException* e) {
        auto file = std::make_unique<ctest::FullDiskFile<CFile>>(10);
        return file->Open(path, flags, e) ? static_cast<CFile*>(file.release()) : nullptr;
    };
    // 100 characters against room for 10, so the failure comes while writing, not while opening.
    EXPECT_FALSE(WriteWholeFile(Win("Forms\\plan.rtf"), std::string(100, 'n'), &error, fullDisk));
    EXPECT_EQ(dir.read("Forms/plan.rtf"), "the plan exported last week");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("Forms")), fs::directory_iterator()),
              1);
    EXPECT_NE(error.Find("The disk is full."), -1) << error.GetString();
    // The message has to name the file the user asked for, not the temporary one that the data was
    // being written to.
    EXPECT_EQ(error.Find(SafeFileWriter::kTempMarker), -1) << error.GetString();
    EXPECT_NE(error.Find("plan.rtf"), -1) << error.GetString();

    // Without an opener argument the default one is used; here the folder is missing.
    EXPECT_FALSE(WriteWholeFile(Win("NoSuchDir\\plan.rtf"), "x", &error));
    EXPECT_NE(error.Find("plan.rtf"), -1) << error.GetString();
    // error still holds the text of the failure above, so this also shows that a success clears
    // it.
    EXPECT_TRUE(WriteWholeFile(Win("Forms\\plan.rtf"), "this week", &error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(dir.read("Forms/plan.rtf"), "this week");
}

} // namespace file_copy_test
