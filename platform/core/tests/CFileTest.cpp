/*
 * Exercises the file layer against real files in a fresh TempDir per test: the file classes (disk,
 * text and memory), the folder search, and the Windows-style and CRT free functions. Files are
 * mostly made and read back through TempDir under native names, while the code under test gets
 * Windows paths built by W, often in another letter case, so path translation is tested along the
 * way. Failures arrive either as a return value or as an exception thrown by pointer, which the
 * catching test must free with Delete. The working folder and TMPDIR belong to the whole process,
 * so tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/CFile.h"
#include "platform/core/CFileFind.h"
#include "platform/core/CMemFile.h"
#include "platform/core/CMemoryException.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/CrtFile.h"
#include "platform/core/FileApi.h"
#include "platform/core/PathResolver.h"
#include "platform/testing/TempDir.h"

namespace fs = std::filesystem;

namespace c_file_test {

// Joins the folder's Windows form and a name with a backslash. The name may itself hold
// backslashes, as in "nodir\\x.txt", and need not exist.
std::string W(const TempDir& t, const std::string& name) {
    std::string s = t.win() + "\\" + name;
    return s;
}

// Open reports failure by returning false and filling the exception object it was given, so
// nothing is thrown here and nothing needs Delete. If the open succeeds the EXPECT marks the test
// failed, but the function still returns a cause.
int OpenFailure(const std::string& path, UINT flags) {
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(path.c_str(), flags, &e)) << path;
    return e.m_cause;
}

TEST(CFile, WriteReadSeekAndLength) {
    TempDir t;
    std::string path = W(t, "DATA.BIN");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetPosition(), 11u);
        // Seeking back to 6 and writing 5 bytes ends exactly at 6 + 5 = 11, so the text is
        // overwritten in place and the length stays 11.
        f.Seek(6, CFile::begin);
        f.Write("WORLD", 5);
        EXPECT_EQ(f.GetLength(), 11u);
        EXPECT_EQ(f.GetFilePath(), CString(path.c_str()));
        EXPECT_EQ(f.GetFileName(), "DATA.BIN");
        EXPECT_EQ(f.GetFileTitle(), "DATA");
        f.Close();
        EXPECT_FALSE(f.IsOpen());
    }
    EXPECT_EQ(t.read("DATA.BIN"), "hello WORLD");

    // The file is opened by a relative name, in another case than on disk, while the test folder
    // is current. The old folder comes back straight after, so the path check below passes only if
    // the full path was fixed at the time of opening.
    fs::path old = fs::current_path();
    fs::current_path(t.path());
    CFile f;
    ASSERT_TRUE(f.Open("data.bin", CFile::modeRead | CFile::typeBinary));
    fs::current_path(old);
    EXPECT_EQ(f.GetFilePath(), PathResolver::ToWindows(t.path()) + "\\data.bin"); // full path kept
    char buf[32] = {};
    // Five bytes back from the end of 11 is position 6, and Seek returns that new position.
    EXPECT_EQ(f.Seek(-5, CFile::end), 6);
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u); // short read at the end
    EXPECT_STREQ(buf, "WORLD");
    // Reading at the end gives 0 bytes and does not throw.
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    f.SeekToBegin();
    EXPECT_EQ(f.Read(buf, 5), 5u);
    EXPECT_EQ(f.SeekToEnd(), 11u);
    CFileStatus st;
    EXPECT_TRUE(f.GetStatus(st));
    EXPECT_EQ(st.m_size, 11);
    // The exception is a pointer that somebody must free, so the inner catch checks the cause,
    // deletes the object and throws an int instead. EXPECT_THROW then looks for the int, which
    // proves that the catch block ran.
    EXPECT_THROW(
        {
            try {
                f.Write("x", 1); // opened read-only
            } catch (CFileException* e) {
                EXPECT_EQ(e->m_cause, CFileException::invalidFile) << e->m_lOsError;
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST(CFile, CreateTruncatesUnlessNoTruncate) {
    TempDir t;
    t.write("a.txt", "0123456789");
    {
        // The braces matter: the file is closed by its destructor before the test reads the result
        // from disk.
        CFile f((t.win() + "\\A.TXT").c_str(),
                CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 10u);
        // Shortening cuts the tail, so the first 4 of the 10 digits remain.
        f.SetLength(4);
    }
    EXPECT_EQ(t.read("a.txt"), "0123");
    { CFile f((t.win() + "\\A.TXT").c_str(), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(t.read("a.txt"), "");
    // The lower-case file is the only one there; on a case-sensitive disk a second file named
    // A.TXT would show up here.
    EXPECT_FALSE(fs::exists(t.file("A.TXT"))); // the existing name was reused
}

// Checks that different reasons for a failed open stay apart, first through Open and then through
// the throwing constructor.
TEST(CFile, OpenFailuresReportTheirRealCause) {
    TempDir t;
    fs::create_directories(t.file("dir"));
    t.write("ro.txt", "x");
    ::chmod(t.file("ro.txt").c_str(), 0444);
    EXPECT_EQ(OpenFailure(W(t, "missing.txt"), CFile::modeRead), CFileException::fileNotFound);
    // A missing parent folder is badPath, even with modeCreate, whereas a missing file in an
    // existing folder is fileNotFound.
    EXPECT_EQ(OpenFailure(W(t, "nodir\\x.txt"), CFile::modeCreate | CFile::modeWrite),
              CFileException::badPath);
    EXPECT_EQ(OpenFailure(W(t, "dir"), CFile::modeRead), CFileException::accessDenied);
    // Root may write to a file whatever its permission bits say, so the read-only case proves
    // something only for an ordinary user.
    if (::geteuid() != 0) {
        EXPECT_EQ(OpenFailure(W(t, "ro.txt"), CFile::modeWrite), CFileException::accessDenied);
    }
    try {
        // The constructor has no return value to report with, so it throws where Open would return
        // false.
        CFile f(W(t, "missing.txt").c_str(), CFile::modeRead);
        FAIL() << "constructor must throw";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        // The exception keeps the Windows path it was given; only the message text below turns it
        // into the native form.
        EXPECT_EQ(e->m_strFileName, CString(W(t, "missing.txt").c_str()));
        char text[300];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_NE(std::strstr(text, "could not be located"), nullptr) << text;
        // The message names the file as the desktop shows it.
        EXPECT_EQ(std::string(text).rfind(t.file("missing.txt") + ": ", 0), 0u) << text;
        EXPECT_EQ(std::strchr(text, '\\'), nullptr) << text;
        e->Delete();
    }
}

TEST(CFile, WriteFailureThrowsDiskFull) {
    // On Linux /dev/full accepts an open but answers each write with "no space left", which gives
    // a full disk without filling one.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CFile f;
    ASSERT_TRUE(f.Open("/dev/full", CFile::modeWrite));
    try {
        // The error must come out of Write itself. An implementation that held the byte back until
        // Close would reach the FAIL line.
        f.Write("x", 1);
        FAIL() << "writing to a full device must throw";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        e->Delete();
    }
}

TEST(CFile, StaticRenameRemoveStatus) {
    TempDir t;
    t.write("old.txt", "abc");
    t.write("taken.txt", "keep");
    // The source is found ignoring case, while the new name is created as spelled.
    CFile::Rename(W(t, "OLD.TXT").c_str(), W(t, "new.txt").c_str());
    EXPECT_TRUE(fs::exists(t.file("new.txt")));
    try {
        // The target exists under another case and must still count as taken. A plain POSIX rename
        // would silently replace an existing target, so the check has to come before it.
        CFile::Rename(W(t, "new.txt").c_str(), W(t, "TAKEN.TXT").c_str());
        FAIL() << "renaming onto an existing file must fail";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        e->Delete();
    }
    EXPECT_EQ(t.read("taken.txt"), "keep");
    CFileStatus st;
    EXPECT_TRUE(CFile::GetStatus(W(t, "NEW.TXT").c_str(), st));
    EXPECT_EQ(st.m_size, 3);
    // For a missing file GetStatus just returns false, while Remove below throws.
    EXPECT_FALSE(CFile::GetStatus(W(t, "nope").c_str(), st));
    CFile::Remove(W(t, "New.Txt").c_str());
    EXPECT_FALSE(fs::exists(t.file("new.txt")));
    try {
        CFile::Remove(W(t, "new.txt").c_str());
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST(CStdioFile, TextModeTranslatesLineEnds) {
    TempDir t;
    // Holds one of each line end: CR LF, LF alone, a CR in the middle of a line, and a last line
    // with no end at all.
    t.write("in.txt", "first\r\nsecond\nlone\rcr\r\nlast");
    CStdioFile f;
    ASSERT_TRUE(f.Open(W(t, "IN.TXT").c_str(), CFile::modeRead));
    CString line;
    std::vector<std::string> lines;
    // This form drops the line end and returns false only when nothing is left, so "last" is still
    // delivered. A CR not followed by LF is ordinary text and stays in the line.
    while (f.ReadString(line))
        lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "lone\rcr", "last"}));
    f.SeekToBegin();
    char buf[8];
    EXPECT_EQ(f.ReadString(buf, sizeof buf), buf);
    EXPECT_STREQ(buf, "first\n"); // the buffer form keeps the newline
    // A size of 4 leaves room for 3 characters and the closing NUL, so "second" is cut to "sec".
    EXPECT_EQ(f.ReadString(buf, 4), buf);
    EXPECT_STREQ(buf, "sec"); // cut at the buffer size
    f.Close();

    CStdioFile out(W(t, "out.txt").c_str(), CFile::modeCreate | CFile::modeWrite);
    // WriteString and Write both turn LF into CR LF in text mode, so the 6 characters written
    // become 9 bytes on disk.
    out.WriteString("a\nb\n");
    out.Write("c\n", 2);
    out.Close();
    EXPECT_EQ(t.read("out.txt"), "a\r\nb\r\nc\r\n");
}

TEST(CStdioFile, CtrlZEndsTextButNotBinary) {
    TempDir t;
    // The literal is split because the "a" and "f" of "after" are hex digits and would otherwise
    // be taken into the \x1A escape.
    t.write("z.txt", "before\x1A"
                     "after");
    CStdioFile text(W(t, "z.txt").c_str(), CFile::modeRead);
    char buf[32] = {};
    // Text mode ends at the 0x1A byte, giving the 6 bytes of "before". Binary mode below reads all
    // 6 + 1 + 5 = 12.
    EXPECT_EQ(text.Read(buf, sizeof buf), 6u);
    CStdioFile bin(W(t, "z.txt").c_str(), CFile::modeRead | CFile::typeBinary);
    EXPECT_EQ(bin.Read(buf, sizeof buf), 12u);
    t.write("crlf.bin", "a\r\nb");
    CStdioFile raw(W(t, "crlf.bin").c_str(), CFile::modeRead | CFile::typeBinary);
    CString line;
    EXPECT_TRUE(raw.ReadString(line));
    EXPECT_EQ(line, "a\r"); // binary mode leaves the CR alone
}

// Covers both kinds of memory file: one that owns a growing buffer, and one laid over a caller's
// fixed array.
TEST(CMemFile, GrowsAttachesAndDetaches) {
    CMemFile mf(4);
    // Eight bytes are more than the 4 given to the constructor, so the buffer has to grow on this
    // write.
    mf.Write("abcdefgh", 8);
    EXPECT_EQ(mf.GetLength(), 8u);
    // Seeking past the end is allowed. The length changes only with the write that follows:
    // positions 8 and 9 become zeros, "z" lands at 10, and the length is 11.
    mf.Seek(10, CFile::begin);
    mf.Write("z", 1); // the gap is zero-filled
    EXPECT_EQ(mf.GetLength(), 11u);
    mf.SeekToBegin();
    char buf[16];
    EXPECT_EQ(mf.Read(buf, sizeof buf), 11u);
    EXPECT_EQ(std::string(buf, 11), std::string("abcdefgh\0\0z", 11));
    // Detach hands the buffer to the caller and leaves the file empty. The caller then frees it
    // with std::free, so the buffer must come from the malloc family.
    BYTE* p = mf.Detach();
    EXPECT_EQ(mf.GetLength(), 0u);
    EXPECT_EQ(p[0], 'a');
    std::free(p);

    BYTE fixed[4] = {1, 2, 3, 4};
    // The attached array counts as content at once, so the length is 4 before any write, and
    // writes go straight into the caller's memory.
    CMemFile att(fixed, sizeof fixed);
    EXPECT_EQ(att.GetLength(), 4u);
    att.Write("\x09", 1);
    EXPECT_EQ(fixed[0], 9);
    // At the end of the fixed array there is no room left, so one more byte must raise a memory
    // exception, not a file exception.
    att.SeekToEnd();
    try {
        att.Write("x", 1);
        FAIL() << "a fixed buffer cannot grow";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_THROW(
        {
            try {
                att.Seek(-1, CFile::begin);
            } catch (CFileException* e) {
                EXPECT_EQ(e->m_cause, CFileException::badSeek);
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST(CFileFind, WalksMatchesIgnoringCase) {
    TempDir t;
    fs::create_directories(t.file("Forms/sub"));
    t.write("Forms/f1.xwd", "12345");
    t.write("Forms/F2.XWD", "1");
    t.write("Forms/other.txt", "");
    CFileFind ff;
    // Both the folder and the pattern are in another case than on disk. FindFile only starts the
    // search; the first match can be read after the first FindNextFile.
    BOOL more = ff.FindFile((t.win() + "\\FORMS\\*.XWD").c_str());
    ASSERT_TRUE(more);
    std::vector<std::string> names, paths;
    while (more) {
        // The return value tells whether more matches follow the one just loaded. The body
        // therefore handles the current match even when the result is false, and the last one is
        // not lost.
        more = ff.FindNextFile();
        names.push_back(ff.GetFileName().str());
        paths.push_back(ff.GetFilePath().str());
        EXPECT_FALSE(ff.IsDirectory());
    }
    // The order ignores case. By plain byte order "F2.XWD" would come first, since capitals sort
    // before small letters.
    EXPECT_EQ(names, (std::vector<std::string>{"f1.xwd", "F2.XWD"}));
    // The path joins the folder as the caller spelled it with the file name as it stands on disk.
    EXPECT_EQ(paths[0], t.win() + "\\FORMS\\f1.xwd");
    // After the loop the search still stands on the last match, so its name can be read.
    EXPECT_EQ(ff.GetFileTitle(), "F2");

    // The pattern *.* matches names without a dot too, so "sub" is found, as are the entries "."
    // and "..".
    EXPECT_TRUE(ff.FindFile((t.win() + "\\forms\\*.*").c_str()));
    int dirs = 0, dots = 0;
    for (more = TRUE; more;) {
        more = ff.FindNextFile();
        // Adding up the BOOL results counts the matches only as long as true is exactly 1.
        dirs += ff.IsDirectory();
        dots += ff.IsDots();
        if (ff.GetFileName() == "f1.xwd") {
            EXPECT_EQ(ff.GetLength(), 5u);
        }
    }
    EXPECT_EQ(dirs, 3); // ".", ".." and "sub"
    EXPECT_EQ(dots, 2);
    // No match and a missing folder are both reported by FindFile itself, so the caller's loop is
    // never entered.
    EXPECT_FALSE(ff.FindFile((t.win() + "\\forms\\*.none").c_str()));
    EXPECT_FALSE(ff.FindFile((t.win() + "\\missing\\*.*").c_str()));
}

TEST(FileApi, CopyMoveDeleteAndAttributes) {
    TempDir t;
    t.write("src.txt", "data");
    t.write("dst.txt", "old");
    // With TRUE as the last argument an existing target makes the copy fail and keeps its content;
    // with FALSE it is overwritten.
    EXPECT_FALSE(CopyFile(W(t, "SRC.TXT").c_str(), W(t, "DST.TXT").c_str(), TRUE));
    EXPECT_EQ(t.read("dst.txt"), "old");
    EXPECT_TRUE(CopyFile(W(t, "SRC.TXT").c_str(), W(t, "DST.TXT").c_str(), FALSE));
    EXPECT_EQ(t.read("dst.txt"), "data");
    // The two spellings name one file. Opening the target for writing would empty the source
    // before it was read, so the copy has to be refused first.
    EXPECT_FALSE(CopyFile(W(t, "src.txt").c_str(), W(t, "SRC.TXT").c_str(), FALSE));
    EXPECT_EQ(t.read("src.txt"), "data"); // copying onto itself leaves it whole
    EXPECT_FALSE(CopyFile(W(t, "none").c_str(), W(t, "x").c_str(), FALSE));

    // MoveFile does not replace an existing target either; only a free name is accepted.
    EXPECT_FALSE(MoveFile(W(t, "src.txt").c_str(), W(t, "dst.txt").c_str()));
    EXPECT_TRUE(MoveFile(W(t, "src.txt").c_str(), W(t, "moved.txt").c_str()));
    EXPECT_EQ(GetFileAttributes(W(t, "src.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes(W(t, "MOVED.TXT").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));

    // READONLY set here must show up in the attributes read back, and setting NORMAL must clear it
    // again.
    EXPECT_TRUE(SetFileAttributes(W(t, "moved.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributes(W(t, "moved.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributes(W(t, "moved.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(GetFileAttributes(W(t, "moved.txt").c_str()) & FILE_ATTRIBUTE_READONLY);

    EXPECT_TRUE(CreateDirectory(W(t, "NewDir").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(W(t, "newdir").c_str())); // exists already, any case
    EXPECT_TRUE(GetFileAttributes(W(t, "NEWDIR").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    // DeleteFile refuses a folder, which only RemoveDirectory takes away.
    EXPECT_FALSE(DeleteFile(W(t, "newdir").c_str()));
    EXPECT_TRUE(RemoveDirectory(W(t, "NEWDIR").c_str()));
    EXPECT_TRUE(DeleteFile(W(t, "MOVED.txt").c_str()));
    EXPECT_FALSE(DeleteFile(W(t, "MOVED.txt").c_str()));
}

TEST(FileApi, DirectoriesTempNamesAndPathForms) {
    TempDir t;
    fs::create_directories(t.file("Work"));
    fs::path old = fs::current_path();
    ASSERT_TRUE(SetCurrentDirectory(W(t, "WORK").c_str()));
    char buf[MAX_PATH];
    DWORD n = GetCurrentDirectory(sizeof buf, buf);
    // On success the result is the length without the NUL. The name comes back as "Work", the way
    // it is on disk, not as "WORK", the way it was asked for.
    EXPECT_EQ(std::string(buf, n), PathResolver::ToWindows(t.file("Work")).str());
    // The size needed counts the NUL, hence n + 1. The too-small call must leave the buffer alone,
    // because the next check still uses the path in it.
    EXPECT_EQ(GetCurrentDirectory(2, buf), n + 1); // too small: the size needed
    char full[MAX_PATH];
    LPTSTR part = nullptr;
    // The file need not exist: the name is only joined to the current folder. The last argument is
    // set to point into the result, at its final component.
    n = GetFullPathName("x.qor", sizeof full, full, &part);
    EXPECT_EQ(std::string(full), std::string(buf) + "\\x.qor");
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(part, "x.qor");
    fs::current_path(old);

    t.write("Long Name.txt", "");
    char shortName[MAX_PATH];
    std::string longName = W(t, "long name.txt");
    // The short name is simply the path as the caller gave it, with no 8.3 alias and no change of
    // case. The file must exist, though, or the result is 0.
    EXPECT_EQ(GetShortPathName(longName.c_str(), shortName, sizeof shortName), longName.size());
    EXPECT_EQ(std::string(shortName), longName);
    EXPECT_EQ(GetShortPathName(W(t, "absent").c_str(), shortName, sizeof shortName), 0u);

    char tmpName[MAX_PATH];
    // Passing 0 asks for a free number to be picked and the file to be created, which reserves the
    // name. The check below looks for just the first three letters of the prefix.
    UINT u = GetTempFileName(t.win().c_str(), "QORX", 0, tmpName);
    EXPECT_NE(u, 0u);
    EXPECT_NE(std::string(tmpName).find("\\QOR"), std::string::npos);
    EXPECT_NE(GetFileAttributes(tmpName), INVALID_FILE_ATTRIBUTES); // created
    char tmpName2[MAX_PATH];
    // The first file still exists, so the second call must choose another name.
    EXPECT_NE(GetTempFileName(t.win().c_str(), "QOR", 0, tmpName2), 0u);
    EXPECT_STRNE(tmpName, tmpName2);
    char tmpPath[MAX_PATH];
    n = GetTempPath(sizeof tmpPath, tmpPath);
    ASSERT_GT(n, 0u);
    // The trailing backslash lets callers append a file name directly.
    EXPECT_EQ(tmpPath[n - 1], '\\');
}

// The temporary folder is the user's own: a fixed name made in it can not
// be a link another user put in the shared folder first.
TEST(FileApi, TheTemporaryFolderIsTheUsersOwnAndNoLinkOfItsName) {
    TempDir t;
    const char* before = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer serves only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", t.file("").c_str(), 1);
    const std::string own = t.file("qor-" + std::to_string(::getuid()));
    // Gives the folder in native form, or an empty string on failure. A result as large as the
    // buffer would mean that the path did not fit.
    auto tempFolder = [] {
        char buf[MAX_PATH] = {};
        const DWORD n = GetTempPath(sizeof buf, buf);
        return n > 0 && n < sizeof buf ? PathResolver::ToNative(buf) : std::string();
    };
    // lstat looks at the name itself and does not follow a link, so a link cannot pass for a
    // folder here. A missing name gives 0.
    auto modeOf = [](const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0u;
    };

    // Made at first use, closed to others.
    EXPECT_EQ(fs::path(tempFolder()), fs::path(own + "/"));
    EXPECT_TRUE(S_ISDIR(modeOf(own)));
    EXPECT_EQ(modeOf(own) & 0777, 0700u);

    // One of the user's own left open to others is closed again.
    ::chmod(own.c_str(), 0777);
    EXPECT_EQ(fs::path(tempFolder()), fs::path(own + "/"));
    EXPECT_EQ(modeOf(own) & 0777, 0700u);

    // A link in its place is passed over, and nothing is made through it.
    fs::remove(own);
    fs::create_directories(t.file("elsewhere"));
    fs::create_directory_symlink(t.file("elsewhere"), own);
    const std::string next = tempFolder();
    EXPECT_EQ(fs::path(next), fs::path(own + ".1/"));
    EXPECT_EQ(modeOf(own + ".1") & 0777, 0700u);

    // A file in every place it may take: there is none, and the answer is 0.
    fs::remove(own);
    fs::remove_all(own + ".1");
    // Blocks ten names with plain files: the bare name for i = 0, then the suffixes .1 to .9.
    for (int i = 0; i < 10; ++i)
        t.write(fs::path(own + (i ? "." + std::to_string(i) : "")).filename().string(), "x");
    char buf[MAX_PATH] = {};
    EXPECT_EQ(GetTempPath(sizeof buf, buf), 0u);

    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(FileApi, FindFirstFileAndCrtHelpers) {
    TempDir t;
    t.write("A.DAT", "1");
    t.write("b.dat", "22");
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(W(t, "*.dat").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFile already delivers the first match, so the list starts with it and the loop adds
    // the rest. CFileFind differs: there the first match needs a FindNextFile call.
    std::vector<std::string> names{fd.cFileName};
    while (FindNextFile(h, &fd))
        names.push_back(fd.cFileName);
    EXPECT_TRUE(FindClose(h));
    EXPECT_EQ(names, (std::vector<std::string>{"A.DAT", "b.dat"}));
    EXPECT_EQ(FindFirstFile(W(t, "*.none").c_str(), &fd), INVALID_HANDLE_VALUE);

    _finddata_t info;
    intptr_t fh = _findfirst(W(t, "B.*").c_str(), &info);
    ASSERT_NE(fh, -1);
    EXPECT_STREQ(info.name, "b.dat");
    EXPECT_EQ(info.size, 2u);
    // Only b.dat fits the pattern, so the next step reports -1 for the end. The handle must still
    // be closed.
    EXPECT_EQ(_findnext(fh, &info), -1);
    EXPECT_EQ(_findclose(fh), 0);

    // Mode 0 asks only whether the file exists.
    EXPECT_EQ(_access(W(t, "a.dat").c_str(), 0), 0);
    EXPECT_EQ(_access(W(t, "c.dat").c_str(), 0), -1);
    struct _stat st;
    EXPECT_EQ(_stat(W(t, "B.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 2);
    EXPECT_GT(st.st_mtime, 0);
    EXPECT_EQ(_stat(W(t, "none").c_str(), &st), -1);

    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    // The extension starts at the last dot, so "FILE.NAME" keeps its own dot. The drive keeps its
    // colon, the folder both its outer backslashes and the extension its dot.
    _splitpath("C:\\QOR\\DATA\\FILE.NAME.QOR", drive, dir, fname, ext);
    EXPECT_STREQ(drive, "C:");
    EXPECT_STREQ(dir, "\\QOR\\DATA\\");
    EXPECT_STREQ(fname, "FILE.NAME");
    EXPECT_STREQ(ext, ".QOR");
    // Parts that the path lacks come back as empty strings, so the buffers are always filled.
    _splitpath("plain", drive, dir, fname, ext);
    EXPECT_STREQ(drive, "");
    EXPECT_STREQ(dir, "");
    EXPECT_STREQ(fname, "plain");
    EXPECT_STREQ(ext, "");
    char path[_MAX_PATH];
    // The missing backslash after the folder and the missing dot before the extension are put in.
    _makepath(path, "C:", "\\QOR", "YRA_FILE", "$$$");
    EXPECT_STREQ(path, "C:\\QOR\\YRA_FILE.$$$");

    char text[] = "c:\\progra~1\\caf\xE9.exe \x9Ax";
    // Works in place and returns its argument. Accented letters follow Windows-1252, so 0xE9
    // becomes 0xC9 and 0x9A becomes 0x8A.
    EXPECT_EQ(_strupr(text), text);
    EXPECT_STREQ(text, "C:\\PROGRA~1\\CAF\xC9.EXE \x8AX");

    // The current folder moves to a Windows-style path matched ignoring case;
    // a missing one leaves it where it was.
    std::string before = std::filesystem::current_path();
    std::filesystem::create_directory(t.file("Sub Dir"));
    EXPECT_EQ(_chdir(W(t, "SUB DIR").c_str()), 0);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(t.file("Sub Dir")));
    // A path that starts with a backslash but has no drive is accepted as input; it fails here
    // because the folder does not exist.
    EXPECT_EQ(_chdir("\\No Such Folder"), -1);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(t.file("Sub Dir")));
    std::filesystem::current_path(before);
}

} // namespace c_file_test
