#include <sys/stat.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "platform/core/CArchive.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/testing/TempDir.h"

namespace {

// A file on a disk that fills up after `room` bytes.
class FullDiskFile : public CFile {
public:
    explicit FullDiskFile(UINT room) : m_room(room) {}
    void Write(const void* p, UINT n) override {
        if (n > m_room)
            AfxThrowFileException(CFileException::diskFull, 28, GetFilePath());
        m_room -= n;
        CFile::Write(p, n);
    }

private:
    UINT m_room;
};

SafeFileWriter::Opener DiskWithRoom(UINT room) {
    return [room](LPCTSTR path, UINT flags, CFileException* error) -> CFile* {
        auto* f = new FullDiskFile(room);
        if (!f->Open(path, flags, error)) {
            delete f;
            return nullptr;
        }
        return f;
    };
}

void WriteThrough(SafeFileWriter& out, const std::string& text) {
    CArchive ar(&out.File(), CArchive::store);
    ar.Write(text.data(), static_cast<UINT>(text.size()));
    ar.Close();
}

TEST(SafeFileWriter, ReplacesTheTargetOnlyOnCommit) {
    TempDir dir;
    dir.write("biz.qor", "old contents");
    CString target = dir.win().c_str() + CString("\\biz.qor");
    {
        SafeFileWriter out(target);
        WriteThrough(out, "new");
        EXPECT_EQ(dir.read("biz.qor"), "old contents");
        EXPECT_TRUE(std::filesystem::exists(dir.file("biz.qor.~sav")));
        out.Commit();
    }
    EXPECT_EQ(dir.read("biz.qor"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.file("biz.qor.~sav")));

    // A private file stays private.
    ::chmod(dir.file("biz.qor").c_str(), 0600);
    {
        SafeFileWriter out(target);
        WriteThrough(out, "newer");
        out.Commit();
    }
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("biz.qor").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.read("biz.qor"), "newer");

    // Dropped without Commit: nothing changes and nothing is left behind.
    {
        SafeFileWriter out(target);
        WriteThrough(out, "abandoned");
    }
    EXPECT_EQ(dir.read("biz.qor"), "newer");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SafeFileWriter, FullDiskLeavesTheOldFile) {
    TempDir dir;
    dir.write("biz.qor", "precious");
    CString target = dir.win().c_str() + CString("\\biz.qor");
    int cause = CFileException::none;
    try {
        SafeFileWriter out(target, DiskWithRoom(10));
        WriteThrough(out, std::string(5000, 'x'));
        out.Commit();
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::diskFull);
    EXPECT_EQ(dir.read("biz.qor"), "precious");
    EXPECT_FALSE(std::filesystem::exists(dir.file("biz.qor.~sav")));
}

TEST(SafeFileWriter, ReadOnlyTargetIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    dir.write("biz.qor", "keep");
    ::chmod(dir.file("biz.qor").c_str(), 0444);
    CString target = dir.win().c_str() + CString("\\biz.qor");
    int cause = CFileException::none;
    try {
        SafeFileWriter out(target);
    } catch (CFileException* e) {
        cause = e->m_cause;
        EXPECT_STREQ(e->m_strFileName, target);
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::accessDenied);
    EXPECT_EQ(dir.read("biz.qor"), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.file("biz.qor.~sav")));
}

TEST(SafeFileWriter, NewFileInAMissingFolderFailsWithBadPath) {
    TempDir dir;
    CString target = dir.win().c_str() + CString("\\no such folder\\biz.qor");
    int cause = CFileException::none;
    try {
        SafeFileWriter out(target);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_TRUE(cause == CFileException::badPath || cause == CFileException::fileNotFound);
}

} // namespace
