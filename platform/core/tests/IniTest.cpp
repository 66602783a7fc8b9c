/*
 * Checks the Windows profile functions and the IniFile class below them, mostly against real files
 * in a temporary Windows directory. Tests write a file, call the API with names in another case or
 * with tight buffers, then compare the returned text, the count and the bytes left on disk. One
 * test runs two processes against the same file and the registry, and the last works on IniFile in
 * memory. Text is in single-byte Windows characters, so accented letters appear as escapes.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/core/IniFile.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/WinError.h"
#include "platform/testing/TempWindowsDir.h"

namespace ini_test {

// Each line is there for a rule: trailing blanks, a quoted value, an unclosed quote, an empty
// value. The last section ends its lines with a bare line feed, so a rewrite shows whether line
// ends are made uniform.
const char kSample[] = "; kept comment\r\n"
                       "[Settings]\r\n"
                       "Name = Quorvane Adviser  \r\n"
                       "Quoted=\"  spaced  \"\r\n"
                       "Single='x'\r\n"
                       "Half=\"open\r\n"
                       "Empty=\r\n"
                       "Long=abcdefghij\r\n"
                       "Count=42\r\n"
                       "\r\n"
                       "[Last File]\r\n"
                       "Last File=C:\\QOR\\ACME.QOR\r\n"
                       "[Caf\xE9]\n"
                       "\xC9t\xE9=\xC0 la carte\n";

struct IniFixture : TempWindowsDir {
    void SetUp() override {
        // The base set-up comes first, since the sample goes into the temporary Windows directory.
        TempWindowsDir::SetUp();
        WriteFile("QOR.INI", kSample);
    }
};

// One read and its outcome: size is the buffer size passed in, and result counts the characters
// returned without the nul.
struct ReadCase {
    const char* section;
    const char* key;
    const char* def;
    DWORD size;
    const char* expected;
    DWORD result;
};

// A value is cut to size minus one: "abcdefghij" gives "abcd" and 4 for size 5, and fits whole in
// 11. An empty value counts as present, so its default is not used, while a default that is used
// loses its trailing blanks. Only a matching pair of quotes is taken off.
TEST_F(IniFixture, ReadsValuesWithWindowsTrimmingAndTruncation) {
    const ReadCase cases[] = {
        {"settings", "NAME", "", 260, "Quorvane Adviser", 16},
        {"Settings", "Quoted", "", 260, "  spaced  ", 10},
        {"Settings", "Single", "", 260, "x", 1},
        {"Settings", "Half", "", 260, "\"open", 5},
        {"Settings", "Empty", "dflt", 260, "", 0},
        {"Settings", "Long", "", 5, "abcd", 4},
        {"Settings", "Long", "", 11, "abcdefghij", 10},
        {"Settings", "Long", "", 1, "", 0},
        {"Settings", "Missing", "dflt  ", 260, "dflt", 4},
        {"Settings", "Missing", nullptr, 260, "", 0},
        {"Nowhere", "Name", "defaultvalue", 4, "def", 3},
        {"LAST FILE", "last file", "", 260, "C:\\QOR\\ACME.QOR", 15},
        {"CAF\xC9", "\xE9T\xC9", "", 260, "\xC0 la carte", 10},
    };
    for (const ReadCase& c : cases) {
        char buf[300];
        // The buffer is larger than any size passed, so the '#' just after that size shows a write
        // past the end.
        std::memset(buf, '#', sizeof buf);
        DWORD n = GetPrivateProfileString(c.section, c.key, c.def, buf, c.size, "QOR.INI");
        EXPECT_EQ(n, c.result) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_STREQ(buf, c.expected) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer for " << c.key;
    }
}

TEST_F(IniFixture, ListsNamesAsDoubleNulTerminatedStrings) {
    char buf[200];
    DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, "QOR.INI");
    // 9, 10 and 5 bytes with their nuls make 24. The count includes the nul of each name but not
    // the one that closes the list.
    EXPECT_EQ(std::string(buf, n), std::string("Settings\0Last File\0Caf\xE9\0", 24));
    EXPECT_EQ(buf[n], '\0');
    EXPECT_EQ(GetPrivateProfileSectionNames(buf, sizeof buf, "QOR.INI"), n);

    n = GetPrivateProfileString("SETTINGS", nullptr, "", buf, sizeof buf, "QOR.INI");
    // One byte more than the count is compared, to take in the closing nul: 41 bytes of names and
    // 1.
    EXPECT_EQ(std::string(buf, n + 1),
              std::string("Name\0Quoted\0Single\0Half\0Empty\0Long\0Count\0\0", 42));

    // A missing section is an empty list.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(GetPrivateProfileString("Nowhere", nullptr, "x", buf, sizeof buf, "QOR.INI"), 0u);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], '\0');
}

// Size 12 leaves room for ten characters: "Settings", its nul and the "L" of the next name, then
// two nuls. Size 9 cuts into the first name itself. The fixed count of size minus two is how a
// caller can tell that the list was cut.
TEST_F(IniFixture, CutListsEndInTwoNulsAndReportSizeMinusTwo) {
    struct {
        DWORD size;
        std::string expected;
    } cases[] = {
        {12, std::string("Settings\0L\0\0", 12)},
        {10, std::string("Settings\0\0", 10)},
        {9, std::string("Setting\0\0", 9)},
        {2, std::string("\0\0", 2)},
    };
    for (auto& c : cases) {
        char buf[64];
        std::memset(buf, '#', sizeof buf);
        // With no section given the key plays no part; the section names are listed all the same.
        DWORD n = GetPrivateProfileString(nullptr, "ignored", "", buf, c.size, "QOR.INI");
        EXPECT_EQ(n, c.size - 2) << "size " << c.size;
        EXPECT_EQ(std::string(buf, c.size), c.expected) << "size " << c.size;
        EXPECT_EQ(buf[c.size], '#');
    }
}

TEST_F(IniFixture, ReadsIntegers) {
    WritePrivateProfileString("Numbers", "Neg", " -5", "QOR.INI");
    WritePrivateProfileString("Numbers", "Text", "abc", "QOR.INI");
    WritePrivateProfileString("Numbers", "Tail", "42xyz", "QOR.INI");
    WritePrivateProfileString("Numbers", "Quoted", "\"7\"", "QOR.INI");
    WritePrivateProfileString("Numbers", "Empty", "", "QOR.INI");
    EXPECT_EQ(GetPrivateProfileInt("settings", "count", 9, "QOR.INI"), 42u);
    // The function returns an unsigned number, so -5 comes back wrapped and the cast restores it.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Numbers", "Neg", 9, "QOR.INI")), -5);
    // Text without digits is 0, not the default; the default serves only for a missing or empty
    // value, as the lines below show.
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "Text", 9, "QOR.INI"), 0u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "Tail", 9, "QOR.INI"), 42u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "Quoted", 9, "QOR.INI"), 7u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "Empty", 9, "QOR.INI"), 9u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "Missing", 9, "QOR.INI"), 9u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "Missing", 9, "NOFILE.INI"), 9u);
}

TEST_F(IniFixture, WritesThroughKeepingTheRestOfTheFile) {
    // The line keeps its place and the file's own spelling of the key, but the blanks around the
    // equals sign go.
    EXPECT_TRUE(WritePrivateProfileString("SETTINGS", "name", "New", "QOR.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Settings", "Added", "1", "QOR.INI"));
    // A null value removes the key; a null key, as in the next call, removes the whole section.
    EXPECT_TRUE(WritePrivateProfileString("Settings", "Quoted", nullptr, "QOR.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Last File", nullptr, nullptr, "QOR.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Reminders", "Exe", "C:\\QOR\\REMINDER.EXE", "qor.ini"));
    // Removing what is not there is not an error.
    EXPECT_TRUE(WritePrivateProfileString("Nowhere", "x", nullptr, "QOR.INI"));
    // The rewrite turns the bare line feeds of the last section into full line ends, and a new
    // section follows after a blank line.
    EXPECT_EQ(ReadFile("QOR.INI"), "; kept comment\r\n"
                                   "[Settings]\r\n"
                                   "Name=New\r\n"
                                   "Single='x'\r\n"
                                   "Half=\"open\r\n"
                                   "Empty=\r\n"
                                   "Long=abcdefghij\r\n"
                                   "Count=42\r\n"
                                   "Added=1\r\n"
                                   "\r\n"
                                   "[Caf\xE9]\r\n"
                                   "\xC9t\xE9=\xC0 la carte\r\n"
                                   "\r\n"
                                   "[Reminders]\r\n"
                                   "Exe=C:\\QOR\\REMINDER.EXE\r\n");
}

TEST_F(TempWindowsDir, CreatesMissingFilesAndRefusesValuesThatWouldSplitLines) {
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "v", "TARVICK.INI"));
    EXPECT_EQ(ReadFile("TARVICK.INI"), "[A]\r\nk=v\r\n");
    // Such a value would read back as a second key, so it is refused. The calls below do the same
    // for an equals sign in the key, a missing section name and a bracket in the section name.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "one\r\ntwo=three", "TARVICK.INI"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(WritePrivateProfileString("A", "k=x", "v", "TARVICK.INI"));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "TARVICK.INI"));
    EXPECT_FALSE(WritePrivateProfileString("A]", "k", "v", "TARVICK.INI"));
    // The break sits in the second entry, and the first is not written either: the file still says
    // k=v.
    EXPECT_FALSE(WritePrivateProfileSection("A", "k=1\0j=2\nx=3\0", "TARVICK.INI"));
    EXPECT_EQ(ReadFile("TARVICK.INI"), "[A]\r\nk=v\r\n");
}

TEST_F(TempWindowsDir, AChangeThatChangesNothingLeavesTheFileAlone) {
    ASSERT_TRUE(WritePrivateProfileString("QOR EXES", "Reminder EXE", "REMINDER.EXE", "QOR.INI"));
    struct stat before {};
    ASSERT_EQ(::stat(Path("QOR.INI").c_str(), &before), 0);
    // Written again: not rewritten (a rewrite puts a new file in place).
    EXPECT_TRUE(WritePrivateProfileString("QOR EXES", "Reminder EXE", "REMINDER.EXE", "QOR.INI"));
    struct stat after {};
    ASSERT_EQ(::stat(Path("QOR.INI").c_str(), &after), 0);
    // Replacing the file would give it another inode, so the same number shows it was left in
    // place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(WritePrivateProfileString("QOR EXES", "Reminder EXE", "OTHER.EXE", "QOR.INI"));
    EXPECT_EQ(ReadFile("QOR.INI"), "[QOR EXES]\r\nReminder EXE=OTHER.EXE\r\n");
}

TEST_F(TempWindowsDir, FileNamesResolveAgainstTheWindowsDirectory) {
    // A rooted name is used as it is, matched case-insensitively.
    std::filesystem::create_directories(Path("Sub"));
    WriteFile("Sub/Other.ini", "[S]\r\nk=elsewhere\r\n");
    // Folder and file name are in another case than on disk, so the open has to match both without
    // case.
    std::string rooted = platform::ToWindowsForm(Path("SUB\\OTHER.INI"));
    char buf[64];
    EXPECT_EQ(GetPrivateProfileString("s", "K", "", buf, sizeof buf, rooted.c_str()), 9u);
    EXPECT_STREQ(buf, "elsewhere");
    // A relative one lives in the Windows directory.
    EXPECT_EQ(GetPrivateProfileString("s", "K", "", buf, sizeof buf, "sub\\other.ini"), 9u);

    // WIN.INI comes with the date settings; the profile functions use it.
    EXPECT_EQ(GetProfileString("Intl", "sDate", "", buf, sizeof buf), 1u);
    EXPECT_STREQ(buf, "/");
    EXPECT_TRUE(WriteProfileString("Extensions", "txt", "notepad.exe ^.txt"));
    // A null file name means WIN.INI, where the line above has just written.
    EXPECT_EQ(GetPrivateProfileString("extensions", "TXT", "", buf, sizeof buf, nullptr), 17u);
    EXPECT_EQ(GetProfileInt("Intl", "iMissing", 3), 3u);
    EXPECT_NE(ReadFile("WIN.INI").find("txt=notepad.exe ^.txt\r\n"), std::string::npos);
}

TEST_F(IniFixture, SectionsAsLines) {
    char buf[64];
    DWORD n = GetPrivateProfileSection("last file", buf, sizeof buf, "QOR.INI");
    // The line has 25 characters. The count of 26 takes in its nul but not the one that closes the
    // list.
    EXPECT_EQ(std::string(buf, n + 1), std::string("Last File=C:\\QOR\\ACME.QOR\0\0", 27));

    // The literal's own nul comes after the written one and closes the list.
    const char lines[] = "A=1\0B = two\0";
    EXPECT_TRUE(WritePrivateProfileSection("Last File", lines, "QOR.INI"));
    EXPECT_EQ(GetPrivateProfileInt("LAST FILE", "a", 0, "QOR.INI"), 1u);
    // The new lines replace the section whole, so the old key is gone and the default "gone" comes
    // back with its length, 4.
    EXPECT_EQ(GetPrivateProfileString("Last File", "Last File", "gone", buf, sizeof buf, "QOR.INI"),
              4u);
    EXPECT_TRUE(WritePrivateProfileSection("Fresh", "x=y\0", "QOR.INI"));
    // The blanks around "B = two" are dropped, and no blank line appears before the next section
    // because the sample had none there.
    EXPECT_NE(ReadFile("QOR.INI").find("[Last File]\r\nA=1\r\nB=two\r\n[Caf"), std::string::npos);
    EXPECT_NE(ReadFile("QOR.INI").find("\r\n\r\n[Fresh]\r\nx=y\r\n"), std::string::npos);
}

TEST_F(TempWindowsDir, DamagedFilesReadWithoutHarm) {
    const char bytes[] = "[Open\r\n=novalue\r\nk\0ey=v\r\n\xFF\xFE[]\n[S]\nk=1";
    // The explicit length keeps the nul inside the text and leaves out the one that ends the
    // literal.
    std::string junk(bytes, sizeof bytes - 1);
    WriteFile("BAD.INI", junk);
    char buf[64];
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "BAD.INI"), 1u);
    DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, "BAD.INI");
    // A header without its closing bracket still opens a section, while brackets further along a
    // line do not. The key on the last line is read although no line end follows it.
    EXPECT_EQ(std::string(buf, n), std::string("Open\0S\0", 7));
}

TEST_F(TempWindowsDir, WindowsDirectoryIsReportedInWindowsForm) {
    char buf[MAX_PATH];
    UINT n = GetWindowsDirectory(buf, sizeof buf);
    EXPECT_EQ(std::string(buf), platform::ToWindowsForm(m_dir));
    EXPECT_EQ(n, m_dir.size());
    EXPECT_EQ(buf[0], '\\');
    // When the buffer is too small the result is the size needed, with the nul, rather than the
    // length copied.
    EXPECT_EQ(GetWindowsDirectory(buf, 3), n + 1);
}

TEST_F(TempWindowsDir, ChangesFromTwoProcessesAtOnceAreAllKept) {
    // Two processes change the same INI file and the registry at the same
    // time; each change reads the file, edits it and writes it back, so
    // without coordination one would overwrite what the other just wrote.
    constexpr int kWrites = 60;
    // A pipe used as a starting gate: both children wait in a read that ends when the last write
    // end is closed. Each child therefore closes its own copy first, or it would keep itself
    // waiting.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        if (children[c] == 0) {
            ::close(gate[1]);
            char go;
            (void)!::read(gate[0], &go, 1); // both start together
            int failures = 0;
            for (int i = 0; i < kWrites; ++i) {
                // Names such as P0K0 and P1K59 never meet, so all 120 must be there at the end and
                // each lost change shows as one missing.
                std::string key = "P" + std::to_string(c) + "K" + std::to_string(i);
                failures += !WritePrivateProfileString("Race", key.c_str(), "1", "RACE.INI");
                HKEY h = nullptr;
                failures +=
                    RegCreateKey(HKEY_CURRENT_USER, ("Race\\" + key).c_str(), &h) != ERROR_SUCCESS;
                RegCloseKey(h);
            }
            ::_exit(failures ? 1 : 0);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]); // releases both
    for (pid_t pid : children) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The 120 names take 700 bytes with their nuls, so the list is not cut and the count can be
    // relied on.
    char names[4096];
    DWORD n = GetPrivateProfileString("Race", nullptr, "", names, sizeof names, "RACE.INI");
    int keys = 0;
    // Steps over one name and its nul at a time.
    for (DWORD at = 0; at < n; at += static_cast<DWORD>(std::strlen(names + at)) + 1)
        ++keys;
    EXPECT_EQ(keys, 2 * kWrites);
    HKEY race = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Race", &race), ERROR_SUCCESS);
    DWORD subKeys = 0;
    char name[64];
    // The index doubles as the count: it rises until no subkey is left at that position.
    while (RegEnumKey(race, subKeys, name, sizeof name) == ERROR_SUCCESS)
        ++subKeys;
    RegCloseKey(race);
    EXPECT_EQ(subKeys, static_cast<DWORD>(2 * kWrites));
}

// Long sections find keys through an index: the first key of a name in any
// case, before and after keys are added, changed and removed.
TEST(IniFileKeys, ALongSectionFindsTheFirstKeyOfANameThroughEveryChange) {
    std::string text = "[Reminders]\r\n";
    for (int i = 0; i < 100; ++i)
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    // Adds the same name twice more, once in another case in this section and once in the next, so
    // that a wrong match would give "second" or "other".
    text += "KEY5=second\r\n\r\n[Next]\r\nKey5=other\r\n";
    platform::IniFile ini;
    ini.Parse(text);
    std::string value;
    ASSERT_TRUE(ini.Get("reminders", "kEy5", value));
    EXPECT_EQ(value, "5");
    ini.Set("Reminders", "key5", "changed");
    ASSERT_TRUE(ini.Get("Reminders", "KEY5", value));
    EXPECT_EQ(value, "changed");
    // Removing the first brings the second to light.
    EXPECT_TRUE(ini.DeleteKey("Reminders", "Key5"));
    ASSERT_TRUE(ini.Get("Reminders", "Key5", value));
    EXPECT_EQ(value, "second");
    // A new key goes before the blank line and is found at once; later keys
    // keep theirs.
    ini.Set("Reminders", "Key100", "new");
    ASSERT_TRUE(ini.Get("Reminders", "key100", value));
    EXPECT_EQ(value, "new");
    ASSERT_TRUE(ini.Get("Reminders", "Key99", value));
    EXPECT_EQ(value, "99");
    // The second KEY5 line was untouched by the change and the removal, and the new key follows it
    // directly.
    EXPECT_NE(ini.Serialize().find("KEY5=second\r\nKey100=new\r\n\r\n[Next]"), std::string::npos);
    ini.ReplaceSection("Reminders", {"Only=1"});
    // Key7 was found by the old index, so a stale one would still give it after the section is
    // replaced.
    EXPECT_FALSE(ini.Get("Reminders", "Key7", value));
    ASSERT_TRUE(ini.Get("Reminders", "only", value));
    EXPECT_EQ(value, "1");
    // The lines of this section have moved with every change above, yet it keeps its own key.
    ASSERT_TRUE(ini.Get("Next", "key5", value));
    EXPECT_EQ(value, "other");
}

} // namespace ini_test
