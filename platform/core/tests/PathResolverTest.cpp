/*
 * Checks the translation between DOS-style paths and the host's own. ToNative drops the drive
 * letter, turns the separators round and matches each component against the disk, ignoring case,
 * until one is missing; NameFromNative and ToWindows go the other way, and FullPath gives absolute
 * Windows-style text. The lookup tests build real files in a TempDir, whose win() and path() name
 * the same folder in the two notations.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/PathResolver.h"
#include "platform/testing/TempDir.h"

namespace fs = std::filesystem;

TEST(PathResolver, ExistingComponentsMatchIgnoringCase) {
    TempDir t;
    fs::create_directories(t.file("Qor/Forms"));
    t.write("Qor/Forms/f1040.wev", "x");
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\QOR\\FORMS\\F1040.WEV").c_str()),
              t.file("Qor/Forms/f1040.wev"));
    // Slashes and mixed separators too.
    EXPECT_EQ(PathResolver::ToNative((t.path() + "/qor\\forms/F1040.wev").c_str()),
              t.file("Qor/Forms/f1040.wev"));
}

// Both names must exist side by side, so the temporary folder has to be on a case-sensitive file
// system. Data.Txt equals neither and gets DATA.TXT, since capitals sort before small letters in
// byte order.
TEST(PathResolver, ExactNameWinsOverOtherCaseAndTiesAreStable) {
    TempDir t;
    t.write("DATA.TXT", "upper");
    t.write("data.txt", "lower");
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\data.txt").c_str()), t.file("data.txt"));
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\DATA.TXT").c_str()), t.file("DATA.TXT"));
    // No exact match: the smallest name is taken every time.
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\Data.Txt").c_str()), t.file("DATA.TXT"));
}

TEST(PathResolver, NewFilesKeepTheirNameInAResolvedFolder) {
    TempDir t;
    fs::create_directories(t.file("Out"));
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\OUT\\NewFile.Qor").c_str()),
              t.file("Out/NewFile.Qor"));
    // From the first missing component on, the rest is taken as written.
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\out\\Missing\\Deeper\\x.txt").c_str()),
              t.file("Out/Missing/Deeper/x.txt"));
}

TEST(PathResolver, DrivesRelativePathsAndDots) {
    TempDir t;
    fs::create_directories(t.file("Sub"));
    EXPECT_EQ(PathResolver::ToNative("C:\\"), "/");
    EXPECT_EQ(PathResolver::ToNative("d:\\no_such_dir_qor\\X"), "/no_such_dir_qor/X");
    EXPECT_EQ(PathResolver::ToNative(""), "");
    fs::path old = fs::current_path();
    // The current folder belongs to the whole process. The EXPECT checks below do not end the
    // test, so the call that restores it is reached even after a failed one.
    fs::current_path(t.path());
    // Dots are passed through, not collapsed, and matching goes on behind them: SUB and sub both
    // become Sub around the .. step.
    EXPECT_EQ(PathResolver::ToNative("SUB\\..\\sub\\file"), "Sub/../Sub/file");
    EXPECT_EQ(PathResolver::ToNative("C:sub"), "Sub"); // drive-relative stays relative
    EXPECT_EQ(PathResolver::ToNative(".\\SUB\\"), "./Sub/");
    fs::current_path(old);
}

TEST(PathResolver, NamesAreWindows1252InTheProgramAndUtf8OnDisk) {
    TempDir t;
    t.write("Caf\xC3\xA9.txt", "x"); // "Café.txt" in UTF-8
    // C9 is the capital of E9 in Windows-1252, so matching must fold case beyond ASCII to find the
    // UTF-8 name on disk.
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\CAF\xC9.TXT").c_str()),
              t.file("Caf\xC3\xA9.txt"));
    EXPECT_EQ(PathResolver::NameFromNative("Caf\xC3\xA9.txt"), CString("Caf\xE9.txt"));
    EXPECT_EQ(PathResolver::ToWindows("/a/Caf\xC3\xA9"), CString("\\a\\Caf\xE9"));
}

TEST(PathResolver, FullPathIsAbsoluteAndLeavesAbsoluteAlone) {
    EXPECT_EQ(PathResolver::FullPath("C:\\QOR\\X.QOR"), CString("C:\\QOR\\X.QOR"));
    EXPECT_EQ(PathResolver::FullPath("/a/b"), CString("\\a\\b"));
    CString rel = PathResolver::FullPath("x.txt");
    EXPECT_EQ(rel, PathResolver::ToWindows(fs::current_path().string()) + "\\x.txt");
}

TEST(PathResolver, DosWildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // *.* also takes names without a dot, and README. takes only the name without an extension. A
    // question mark needs a character of its own: A1.TXT fits A?.TXT, A.TXT does not.
    const Case cases[] = {
        {"FORM1.XWD", "*.XWD", true},
        {"form1.xwd", "*.XWD", true},
        {"form1.xwdx", "*.XWD", false},
        {"README", "*.*", true},
        {"README", "*", true},
        {"README", "README.*", true},
        {"README", "README.", true},
        {"README.TXT", "README.", false},
        {"A1.TXT", "A?.TXT", true},
        {"A.TXT", "A?.TXT", false},
        {"ab.c.d", "*.d", true},
        {"x", "*x*", true},
        {"", "*", true},
        {"abc", "a*c", true},
        {"abd", "a*c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathResolver::MatchesWildcard(c.name, c.pattern), c.match)
            << c.name << " ~ " << c.pattern;
}

// Changes come straight after a lookup of the same path, so an answer or folder listing remembered
// without a fresh check would show up as the previous name.
TEST(PathResolver, FolderChangesAreSeenRightAfterASearch) {
    TempDir t;
    const std::string asked = t.win() + "\\REPORT.TXT";
    // Searched and not found: kept as written.
    EXPECT_EQ(PathResolver::ToNative(asked.c_str()), t.file("REPORT.TXT"));
    // A file in another case appears at once after that search, then goes
    // and another takes its place.
    t.write("report.txt", "x");
    EXPECT_EQ(PathResolver::ToNative(asked.c_str()), t.file("report.txt"));
    fs::remove(t.file("report.txt"));
    t.write("Report.txt", "y");
    EXPECT_EQ(PathResolver::ToNative(asked.c_str()), t.file("Report.txt"));
    fs::remove(t.file("Report.txt"));
    EXPECT_EQ(PathResolver::ToNative(asked.c_str()), t.file("REPORT.TXT"));
    // The same in a folder further down, and for a folder in the path.
    fs::create_directories(t.file("Sub/deeper"));
    t.write("Sub/deeper/a.txt", "z");
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\SUB\\DEEPER\\A.TXT").c_str()),
              t.file("Sub/deeper/a.txt"));
    // Only the folder's own name changes here; the file below keeps its name, so the path must be
    // resolved again from that folder down.
    fs::rename(t.file("Sub"), t.file("sUB"));
    EXPECT_EQ(PathResolver::ToNative((t.win() + "\\SUB\\DEEPER\\A.TXT").c_str()),
              t.file("sUB/deeper/a.txt"));
}
