/*
 * Tests a writer that gathers a file's new content in a temporary beside the target and puts it in
 * place on Commit, or drops it when the writer goes out of scope uncommitted. Most tests send text
 * through an archive into the writer's file, commit, and then compare both the content and the
 * full list of names in a scratch folder, so stray files count as failures. Temporaries and
 * set-aside copies carry a process id in their names, which is how leftovers of ended processes
 * are told from those in use. Errors arrive as CFileException pointers that the catching test
 * deletes.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "platform/core/CArchive.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FaultyFileOps.h"
#include "platform/testing/FullDiskFile.h"
#include "platform/testing/TempDir.h"

namespace safe_file_writer_test {

// Makes an opener whose files hold a limited number of bytes. The room is captured by value
// because the opener is called after this function has returned. An opened file passes to the
// caller; one that fails to open is deleted here and null is returned, with the cause left in
// error by Open.
SafeFileWriter::Opener DiskWithRoom(UINT room) {
    return [room](LPCTSTR path, UINT flags, CFileException* error) -> CFile* {
        auto* f = new ctest::FullDiskFile<CFile>(room);
        if (!f->Open(path, flags, error)) {
            delete f;
            return nullptr;
        }
        return f;
    };
}

// Builds the name the writer is expected to give its temporary: target name, marker, process id.
// The default id is this process, whose own saves are the ones usually checked.
std::string Temp(const std::string& name, pid_t pid = ::getpid()) {
    return name + SafeFileWriter::kTempMarker + std::to_string(pid);
}

// Names the copy of the old content that is kept while a hard-linked file is overwritten in place.
std::string Aside(const std::string& name, pid_t pid) {
    return name + SafeFileWriter::kAsideMarker + std::to_string(pid);
}

// Directory order is unspecified, so the names are sorted to let tests compare the whole list at
// once.
std::vector<std::string> Names(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
pid_t DeadPid() {
    pid_t pid = ctest::Spawn([] { return 0; });
    // Collecting the exit code makes sure the child is over before its id is used as a dead one.
    ctest::ExitCode(pid);
    return pid;
}

// The archive buffers what it is given, so it is closed here to push all the bytes into the
// writer's file before the caller commits. Committing is left to the caller.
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
        // The inner scope makes the writer's destructor run before the checks that follow it.
        SafeFileWriter out(target);
        WriteThrough(out, "new");
        EXPECT_EQ(dir.read("biz.qor"), "old contents");
        EXPECT_TRUE(std::filesystem::exists(dir.file(Temp("biz.qor"))));
        out.Commit();
    }
    EXPECT_EQ(dir.read("biz.qor"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.file(Temp("biz.qor"))));

    // A private file stays private.
    ::chmod(dir.file("biz.qor").c_str(), 0600);
    {
        SafeFileWriter out(target);
        WriteThrough(out, "newer");
        out.Commit();
    }
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("biz.qor").c_str(), &st), 0);
    // Replacing a file by a new one could bring in default permissions, so the mode has to be
    // carried over from the old file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.read("biz.qor"), "newer");

    // Dropped without Commit: nothing changes and nothing is left behind.
    {
        SafeFileWriter out(target);
        WriteThrough(out, "abandoned");
    }
    EXPECT_EQ(dir.read("biz.qor"), "newer");
    // One entry means the target alone, with no temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file whose name has letters the code page lacks is known to the
// program by a name with question marks in their place: its save still
// goes to that file, through the writer's own file or a caller's, and
// leaves no temporary behind.
TEST(SafeFileWriter, ANameOutsideTheCodePageIsSavedInPlace) {
    const std::string name = "\xd0\xa1\xd1\x82\xd1\x83\xd0\xbf\xd0\xb0.qor"; // Ступа.qor
    for (bool ownFile : {true, false}) {
        SCOPED_TRACE(ownFile ? "own file" : "caller's file");
        TempDir dir;
        dir.write(name, "old contents");
        // Five letters, two bytes each in UTF-8, become five question marks, one for each letter
        // and not for each byte.
        const CString target = dir.win().c_str() + CString("\\?????.qor");
        {
            // An empty opener selects the writer's own file. The other has room for 1000 bytes,
            // far more than the three written, so space plays no part here.
            SafeFileWriter out(target, ownFile ? SafeFileWriter::Opener() : DiskWithRoom(1000));
            WriteThrough(out, "new");
            out.Commit();
        }
        EXPECT_EQ(dir.read(name), "new");
        EXPECT_EQ(Names(dir), std::vector<std::string>{name});
    }
}

TEST(SafeFileWriter, FullDiskLeavesTheOldFile) {
    TempDir dir;
    dir.write("biz.qor", "precious");
    CString target = dir.win().c_str() + CString("\\biz.qor");
    int cause = CFileException::none;
    try {
        // There is room for 10 bytes and 5000 are written. The exception may come from the write
        // or from the commit; either way the writer is destroyed on leaving the try block, before
        // the folder is examined.
        SafeFileWriter out(target, DiskWithRoom(10));
        WriteThrough(out, std::string(5000, 'x'));
        out.Commit();
    } catch (CFileException* e) {
        // The cause is copied out because Delete frees the exception.
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::diskFull);
    EXPECT_EQ(dir.read("biz.qor"), "precious");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"biz.qor"});
}

TEST(SafeFileWriter, ReadOnlyTargetIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    dir.write("biz.qor", "keep");
    ::chmod(dir.file("biz.qor").c_str(), 0444);
    CString target = dir.win().c_str() + CString("\\biz.qor");
    int cause = CFileException::none;
    try {
        // The constructor itself must throw, so a caller learns of the refusal before producing
        // any data.
        SafeFileWriter out(target);
    } catch (CFileException* e) {
        cause = e->m_cause;
        // The error names the file the user asked for, not a temporary.
        EXPECT_STREQ(e->m_strFileName, target);
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::accessDenied);
    EXPECT_EQ(dir.read("biz.qor"), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.file(Temp("biz.qor"))));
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
    // Either cause is accepted for a folder that does not exist.
    EXPECT_TRUE(cause == CFileException::badPath || cause == CFileException::fileNotFound);
}

// Runs one complete save: construct, write, commit, and destroy on return. The empty opener
// selects the writer's own file, and ops lets a test count or fail the file calls beneath it.
void Save(const CString& target, const std::string& text, platform::FileOps* ops = nullptr) {
    SafeFileWriter out(target, {}, ops);
    WriteThrough(out, text);
    out.Commit();
}

bool IsLink(const std::string& path) {
    struct stat st {};
    // lstat describes the link itself, where stat would follow it and report on the file behind
    // it.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(SafeFileWriter, SavesThroughSymbolicLinksKeepTheLinks) {
    struct Case {
        const char* what;
        // A leading "@" stands for the scratch folder, whose path is not known until the test
        // runs: "@/real/biz.qor" becomes that path followed by "/real/biz.qor". Other targets are
        // used as written and so are relative to the link's folder.
        std::vector<std::pair<std::string, std::string>> links; // name, what it points to
        const char* real;                                       // the file that gets the save
    };
    const Case cases[] = {
        {"absolute link", {{"biz.qor", "@/real/biz.qor"}}, "real/biz.qor"},
        {"relative link", {{"biz.qor", "real/biz.qor"}}, "real/biz.qor"},
        {"chain of links", {{"biz.qor", "mid.qor"}, {"mid.qor", "real/biz.qor"}}, "real/biz.qor"},
        {"link to nothing yet", {{"biz.qor", "real/new.qor"}}, "real/new.qor"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::filesystem::create_directory(dir.file("real"));
        // The file is left out in this one case, so that the link dangles and the save has to
        // create what it points to.
        if (std::string(c.real) != "real/new.qor")
            dir.write(c.real, "old");
        for (const auto& [name, to] : c.links) {
            std::string where = to[0] == '@' ? dir.path() + to.substr(1) : to;
            ASSERT_EQ(::symlink(where.c_str(), dir.file(name).c_str()), 0);
        }
        Save(dir.win().c_str() + CString("\\biz.qor"), "new content");
        // Every link in a chain is checked, since a replacement at any hop would leave a plain
        // file in its place.
        for (const auto& [name, to] : c.links)
            EXPECT_TRUE(IsLink(dir.file(name))) << c.what << ": " << name;
        EXPECT_EQ(dir.read(c.real), "new content") << c.what;
        EXPECT_EQ(dir.read("biz.qor"), "new content") << c.what;
        // The search goes into subfolders because a leftover could lie beside the real file as
        // well as beside the link.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().string().find(".~"), std::string::npos)
                << c.what << ": " << entry.path();
    }
}

TEST(SafeFileWriter, HardLinkedFileIsOverwrittenInPlaceAndStaysOneFile) {
    TempDir dir;
    // The old content is far longer than the new 7 bytes, so an overwrite that did not shorten the
    // file would leave a tail of old bytes.
    dir.write("biz.qor", std::string(100000, 'o'));
    ASSERT_EQ(::link(dir.file("biz.qor").c_str(), dir.file("copy.qor").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(dir.file("biz.qor").c_str(), &before), 0);
    Save(dir.win().c_str() + CString("\\biz.qor"), "shorter");
    struct stat after {};
    ASSERT_EQ(::stat(dir.file("biz.qor").c_str(), &after), 0);
    // The same inode with two links proves the file was rewritten in place. Renaming a new file
    // over the name would leave copy.qor alone with the old content.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(dir.read("biz.qor"), "shorter");
    EXPECT_EQ(dir.read("copy.qor"), "shorter");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"biz.qor", "copy.qor"}));
}

TEST(SafeFileWriter, LeftoversOfEndedProcessesAreClearedOrFinished) {
    TempDir dir;
    const CString target = dir.win().c_str() + CString("\\biz.qor");
    const pid_t dead = DeadPid();

    // A plain killed save: its temporary goes, a running copy's stays, and
    // another file's leftovers are not this save's business.
    dir.write("biz.qor", "old");
    dir.write(Temp("biz.qor", dead), "half");
    // Process 1 is running for as long as the system is, so its id stands for a save still in
    // progress.
    dir.write(Temp("biz.qor", 1), "being written by a running process");
    dir.write(Temp("other.qor", dead), "half");
    Save(target, "new");
    EXPECT_EQ(dir.read("biz.qor"), "new");
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{"biz.qor", Temp("biz.qor", 1), Temp("other.qor", dead)}));

    // Killed while overwriting a hard-linked file in place: the file is torn,
    // the temporary whole; opening finishes the save.
    TempDir linked;
    linked.write("biz.qor", "torn");
    ASSERT_EQ(::link(linked.file("biz.qor").c_str(), linked.file("copy.qor").c_str()), 0);
    // With both files present the new content is known to be complete, so recovery goes forward to
    // it and not back to the old copy.
    linked.write(Temp("biz.qor", dead), "the whole new content");
    linked.write(Aside("biz.qor", dead), "the whole old content");
    SafeFileWriter::RecoverLeftovers(linked.win().c_str() + CString("\\biz.qor"));
    // Read through the other name, which shows that recovery wrote into the shared file and kept
    // the hard link.
    EXPECT_EQ(linked.read("copy.qor"), "the whole new content");
    EXPECT_EQ(Names(linked), (std::vector<std::string>{"biz.qor", "copy.qor"}));

    // Killed after the in-place write was done: only the copy aside is left.
    linked.write(Aside("biz.qor", dead), "the whole old content");
    // With no temporary left, the file already holds the whole new content, so the copy aside is
    // removed and not restored.
    SafeFileWriter::RecoverLeftovers(linked.win().c_str() + CString("\\biz.qor"));
    EXPECT_EQ(linked.read("biz.qor"), "the whole new content");
    EXPECT_EQ(Names(linked), (std::vector<std::string>{"biz.qor", "copy.qor"}));
}

TEST(SafeFileWriter, AFailedCallAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
    // The two texts differ in letter and in length, so a mixture or a cut-off file equals neither.
    const std::string oldText(70000, 'o');
    const std::string newText(90000, 'n');
    for (bool hardLinked : {false, true}) {
        // A clean save first, to learn how many calls of each kind it makes.
        auto arrange = [&](TempDir& dir) {
            dir.write("biz.qor", oldText);
            if (hardLinked) {
                ASSERT_EQ(::link(dir.file("biz.qor").c_str(), dir.file("copy.qor").c_str()), 0);
            }
        };
        // Made without arguments it fails nothing and just counts. The counts hold for the failing
        // runs below because these repeat the same arrangement and the same save.
        FaultyFileOps counting;
        {
            TempDir dir;
            arrange(dir);
            Save(dir.win().c_str() + CString("\\biz.qor"), newText, &counting);
            ASSERT_EQ(dir.read("biz.qor"), newText);
        }
        for (FaultyFileOps::Call call : FaultyFileOps::kCalls) {
            // Each call seen in the clean save is failed once, in a fresh folder, so one failure's
            // effects cannot reach the next. Kinds that were not seen give no rounds.
            for (int nth = 1; nth <= counting.Seen(call); ++nth) {
                const std::string what = std::string(hardLinked ? "hard-linked, " : "") +
                                         FaultyFileOps::Name(call) + " #" + std::to_string(nth);
                TempDir dir;
                arrange(dir);
                FaultyFileOps failing(call, nth);
                bool thrown = false;
                try {
                    Save(dir.win().c_str() + CString("\\biz.qor"), newText, &failing);
                } catch (CFileException* e) {
                    thrown = true;
                    EXPECT_STREQ(e->m_strFileName, dir.win().c_str() + CString("\\biz.qor"));
                    e->Delete();
                }
                // Confirms that the planned failure was really reached; without it a round could
                // pass having tested nothing.
                EXPECT_TRUE(failing.Failed()) << what;
                EXPECT_TRUE(thrown) << what << ": a failed save is reported";
                const std::string onDisk = dir.read("biz.qor");
                EXPECT_TRUE(onDisk == oldText || onDisk == newText) << what;
                // The folder is synced after the new content may already be in place, so that
                // failure allows either text. Any other failed call must leave the old one.
                if (call != FaultyFileOps::kSyncFolder) {
                    EXPECT_EQ(onDisk, oldText) << what;
                }
                if (hardLinked) {
                    // Both names must still show one content, whichever of the two texts it is.
                    EXPECT_EQ(dir.read("copy.qor"), onDisk) << what;
                }
                EXPECT_EQ(Names(dir), hardLinked ? (std::vector<std::string>{"biz.qor", "copy.qor"})
                                                 : std::vector<std::string>{"biz.qor"})
                    << what;
            }
        }
    }
}

} // namespace safe_file_writer_test
