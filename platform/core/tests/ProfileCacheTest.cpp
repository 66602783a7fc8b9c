// Settings kept in memory: reads follow every change on disk, a batch
// writes each file once and keeps what another writer did meanwhile, and a
// write that changes nothing leaves the file alone.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <string>

#include "platform/core/Profile.h"
#include "platform/core/ProfileBatch.h"
#include "platform/core/Registry.h"
#include "platform/testing/TempWindowsDir.h"

namespace profile_cache_test {

struct ProfileCache : TempWindowsDir {
    std::string Get(const char* section, const char* key, const char* file = "QOR.INI") {
        char buffer[256];
        GetPrivateProfileString(section, key, "(none)", buffer, sizeof buffer, file);
        return buffer;
    }
    ino_t Inode(const std::string& name) const {
        struct stat st;
        return ::stat(Path(name).c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

TEST_F(ProfileCache, ReadsFollowEveryChangeOnDiskEvenOfTheSameSize) {
    WriteFile("QOR.INI", "[A]\r\nKey=one\r\n");
    EXPECT_EQ(Get("A", "Key"), "one");
    // Rewritten in place at once: same size, same inode, perhaps the same
    // time stamp.
    WriteFile("QOR.INI", "[A]\r\nKey=two\r\n");
    EXPECT_EQ(Get("A", "Key"), "two");
    WriteFile("QOR.INI", "[B]\r\nKey=six\r\n");
    EXPECT_EQ(Get("A", "Key"), "(none)");
    EXPECT_EQ(Get("B", "Key"), "six");
    ASSERT_EQ(::unlink(Path("QOR.INI").c_str()), 0);
    EXPECT_EQ(Get("B", "Key"), "(none)");
}

TEST_F(ProfileCache, ABatchWritesOnceAtItsEndAndReadsSeeItsChangesMeanwhile) {
    WriteFile("QOR.INI", "[A]\r\nKeep=1\r\n");
    const ino_t before = Inode("QOR.INI");
    {
        platform::ProfileBatch batch;
        EXPECT_TRUE(WritePrivateProfileString("A", "New", " spaced ", "QOR.INI"));
        EXPECT_TRUE(WritePrivateProfileString("B", "Count", "3", "QOR.INI"));
        {
            platform::ProfileBatch inner; // only the outermost batch writes
            EXPECT_TRUE(WritePrivateProfileString("A", "Keep", nullptr, "QOR.INI"));
        }
        EXPECT_EQ(Inode("QOR.INI"), before) << "nothing written before the batch ends";
        EXPECT_EQ(ReadFile("QOR.INI"), "[A]\r\nKeep=1\r\n");
        // Reads inside see the batch, trimmed as a read of the file would be.
        EXPECT_EQ(Get("A", "New"), "spaced");
        EXPECT_EQ(Get("A", "Keep"), "(none)");
        EXPECT_EQ(GetPrivateProfileInt("B", "Count", 0, "QOR.INI"), 3u);
    }
    EXPECT_NE(Inode("QOR.INI"), before);
    EXPECT_EQ(ReadFile("QOR.INI"), "[A]\r\nNew=spaced\r\n\r\n[B]\r\nCount=3\r\n");
}

TEST_F(ProfileCache, ABatchKeepsWhatAnotherProgramWroteMeanwhile) {
    WriteFile("QOR.INI", "[A]\r\nOld=1\r\n");
    {
        platform::ProfileBatch batch;
        EXPECT_TRUE(WritePrivateProfileString("A", "Mine", "m", "QOR.INI"));
        // Another program writes the file while the batch is open.
        WriteFile("QOR.INI", "[A]\r\nOld=1\r\nTheirs=t\r\n");
        EXPECT_EQ(Get("A", "Theirs"), "t");
        EXPECT_EQ(Get("A", "Mine"), "m");
    }
    EXPECT_EQ(ReadFile("QOR.INI"), "[A]\r\nOld=1\r\nTheirs=t\r\nMine=m\r\n");
}

TEST_F(ProfileCache, WritesThatChangeNothingLeaveTheFilesAlone) {
    EXPECT_TRUE(WritePrivateProfileString("A", "Key", "v", "QOR.INI"));
    const ino_t ini = Inode("QOR.INI");
    EXPECT_TRUE(WritePrivateProfileString("A", "Key", "v", "QOR.INI"));
    {
        platform::ProfileBatch batch;
        EXPECT_TRUE(WritePrivateProfileString("A", "Key", "w", "QOR.INI"));
        EXPECT_TRUE(WritePrivateProfileString("A", "Key", "v", "QOR.INI"));
    }
    EXPECT_EQ(Inode("QOR.INI"), ini);

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Test", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_SUCCESS);
    const ino_t registry = Inode("REGISTRY.TXT");
    ASSERT_NE(registry, 0u);
    EXPECT_EQ(RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_SUCCESS);
    HKEY again = nullptr;
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Test", &again), ERROR_SUCCESS);
    EXPECT_EQ(Inode("REGISTRY.TXT"), registry);
    RegCloseKey(again);
    RegCloseKey(key);
}

// A save writes thousands of reminders in one batch: the file it leaves must
// be the one the same writes make one by one, plain keys and the ones a
// read would change (blanks, a key taken for a comment) mixed, and a key
// found again in another case, among many, is the one that changes.
TEST_F(ProfileCache, ALongBatchWritesWhatTheSameWritesOneByOneWould) {
    const std::string start =
        "[Reminders]\r\nToDo Date7=1\r\ntodo date7=2\r\n\r\n[Other]\r\nA=1\r\n";
    auto writeAll = [](const char* file) {
        for (int i = 0; i < 40; ++i) {
            const std::string n = std::to_string(i);
            WritePrivateProfileString("Reminders", ("ToDo String" + n).c_str(),
                                      ("Call the bank " + n).c_str(), file);
            WritePrivateProfileString("Reminders", ("ToDo Date" + n).c_str(), n.c_str(), file);
        }
        WritePrivateProfileString("Reminders", "TODO DATE7", "seven", file);
        WritePrivateProfileString("Reminders", "Spaced", "  padded  ", file);
        WritePrivateProfileString("Reminders", ";Note", "kept as a comment", file);
        WritePrivateProfileString("Reminders", "ToDo String3", nullptr, file);
        WritePrivateProfileString("Reminders", "After", "last", file);
        WritePrivateProfileString("New Section", "Key", "v", file);
    };
    WriteFile("ONE.INI", start);
    writeAll("ONE.INI");
    WriteFile("BATCH.INI", start);
    {
        platform::ProfileBatch batch;
        writeAll("BATCH.INI");
        EXPECT_EQ(Get("Reminders", "todo date7", "BATCH.INI"), "seven");
        EXPECT_EQ(Get("Reminders", "ToDo String39", "BATCH.INI"), "Call the bank 39");
        EXPECT_EQ(Get("Reminders", "Spaced", "BATCH.INI"), "padded");
    }
    const std::string one = ReadFile("ONE.INI");
    EXPECT_EQ(ReadFile("BATCH.INI"), one);
    EXPECT_NE(one.find("ToDo Date7=seven\r\ntodo date7=2\r\n"), std::string::npos);
    EXPECT_EQ(one.find("ToDo String3="), std::string::npos);
    EXPECT_NE(one.find("ToDo Date39=39\r\nSpaced=padded\r\n;Note=kept as a "
                       "comment\r\nAfter=last\r\n\r\n[Other]"),
              std::string::npos);
}

} // namespace profile_cache_test
