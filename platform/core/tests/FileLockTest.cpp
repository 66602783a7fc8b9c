// Sharing modes as the single-instance lock file uses them, checked across
// real processes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/core/CFile.h"
#include "platform/core/FileApi.h"
#include "platform/testing/TempDir.h"

namespace file_lock_test {

// Runs fn in a child process and returns its exit status (or 128 + signal).
int InChild(const std::function<int()>& fn) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = fn();
        } catch (...) {
            code = 98;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Open result as an exit code: 0 opened, else 10 + the failure cause.
int TryOpen(const std::string& path, UINT flags) {
    CFile f;
    CFileException e;
    if (f.Open(path.c_str(), flags, &e))
        return 0;
    return 10 + e.m_cause;
}

constexpr UINT kLock = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;

TEST(FileLock, SecondExclusiveOpenFailsWithSharingViolationAndTruncatesNothing) {
    TempDir t;
    std::string path = t.win() + "\\QOROPEN.$$$";
    CFile held;
    ASSERT_TRUE(held.Open(path.c_str(), kLock));
    held.Write("held", 4);

    EXPECT_EQ(InChild([&] { return TryOpen(path, kLock); }), 10 + CFileException::sharingViolation);
    EXPECT_EQ(InChild([&] {
                  return TryOpen(t.win() + "\\qoropen.$$$",
                                 CFile::modeRead | CFile::shareDenyWrite);
              }),
              10 + CFileException::sharingViolation);
    EXPECT_EQ(t.read("QOROPEN.$$$"), "held"); // the failed create did not truncate it
    // Opening without sharing restrictions is not blocked.
    EXPECT_EQ(InChild([&] { return TryOpen(path, CFile::modeRead); }), 0);

    held.Close();
    EXPECT_EQ(InChild([&] { return TryOpen(path, kLock); }), 0);
}

TEST(FileLock, FileLeftByACrashedHolderDoesNotBlock) {
    TempDir t;
    std::string path = t.win() + "\\QOROPEN.$$$";
    int result = InChild([&] {
        CFile* f = new CFile;
        if (!f->Open(path.c_str(), kLock))
            return 1;
        ::raise(SIGKILL); // dies holding the lock, file left behind
        return 2;
    });
    EXPECT_EQ(result, 128 + SIGKILL);
    EXPECT_TRUE(std::filesystem::exists(t.file("QOROPEN.$$$")));
    CFile f;
    EXPECT_TRUE(f.Open(path.c_str(), kLock));
}

TEST(FileLock, SharedReadersCoexistButKeepWritersOut) {
    TempDir t;
    t.write("BIZ.QOR", "data");
    std::string path = t.win() + "\\biz.qor";
    CFile reader;
    ASSERT_TRUE(reader.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    EXPECT_EQ(InChild([&] { return TryOpen(path, CFile::modeRead | CFile::shareDenyWrite); }), 0);
    EXPECT_EQ(InChild([&] { return TryOpen(path, CFile::modeReadWrite | CFile::shareExclusive); }),
              10 + CFileException::sharingViolation);
}

TEST(FileLock, OtherFailuresKeepTheirOwnCause) {
    // Only another holder is a sharing violation; anything else keeps a cause
    // of its own, so a start can tell "already running" from "cannot lock".
    TempDir t;
    std::filesystem::create_directory(t.file("QOROPEN.$$$"));
    const struct {
        const char* what;
        std::string path;
        int cause;
    } cases[] = {
        {"missing folder", t.win() + "\\NoDir\\QOROPEN.$$$", CFileException::badPath},
        {"a folder in the way", t.win() + "\\QOROPEN.$$$", CFileException::accessDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InChild([&] { return TryOpen(c.path, kLock); }), 10 + c.cause);
    }
}

TEST(FileLock, SecondOpenInTheSameProcessIsRefusedToo) {
    TempDir t;
    std::string path = t.win() + "\\QOROPEN.$$$";
    CFile first;
    ASSERT_TRUE(first.Open(path.c_str(), kLock));
    EXPECT_EQ(TryOpen(path, kLock), 10 + CFileException::sharingViolation);
    first.Close();
    EXPECT_EQ(TryOpen(path, kLock), 0);
}

TEST(FileLock, ACopyLeavingCannotDeleteTheLockFromUnderTheNextOne) {
    // One copy closes its lock file on the way out; before it deletes the
    // file, the next copy opens and locks it.  The delete must fail, or a
    // third copy would create a fresh file and run beside the second.
    TempDir t;
    std::string path = t.win() + "\\QOROPEN.$$$";
    CFile leaving;
    ASSERT_TRUE(leaving.Open(path.c_str(), kLock));
    leaving.Close();

    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(locked[0]);
        ::close(release[1]);
        CFile next;
        char ok = next.Open(path.c_str(), kLock) ? 'y' : 'n';
        (void)!::write(locked[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1); // holds the lock until told
        ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release[0]);
    char ok = 0;
    EXPECT_EQ(::read(locked[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');

    int cause = -1;
    try {
        CFile::Remove(path.c_str());
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::sharingViolation);
    EXPECT_FALSE(DeleteFile(path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(t.file("QOROPEN.$$$")));
    EXPECT_EQ(TryOpen(path, kLock), 10 + CFileException::sharingViolation);

    (void)!::write(release[1], "x", 1);
    ::close(release[1]);
    ::close(locked[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Nobody holds it now: it goes.
    EXPECT_TRUE(DeleteFile(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(t.file("QOROPEN.$$$")));
}

} // namespace file_lock_test
