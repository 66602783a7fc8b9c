/*
 * Checks the path helpers that work on text, plus the lookup of the program's own folder. Tables
 * pair each input with its expected result, and the paths in them need not exist on disk.
 */
#include <gtest/gtest.h>

#include "controls/util/PathHelpers.h"
#include "platform/core/SystemPaths.h"

TEST(PathHelpers, StripsTheLastElement) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\", "C:\\"},    {"C:\\dir\\", "C:\\dir"},
        {"C:\\dir", "C:\\"}, {"C:\\a\\b\\c.txt", "C:\\a\\b"},
        {"name", "name"},    {"", ""},
    };
    // A trailing backslash counts as an empty last element, so "C:\dir\" loses just the backslash.
    // The root keeps its own, and a bare name has nothing to strip.
    for (const auto& c : cases) {
        CString path(c.in);
        StripLastPathElement(path);
        EXPECT_EQ(path, c.out) << c.in;
    }
}

TEST(PathHelpers, ShortensDirectoryComponents) {
    const struct {
        const char* component;
        int n;
        const char* shortName;
    } names[] = {
        {"Program Files", 1, "Progra~1"}, {"Some Folder", 2, "SomeFo~2"}, {"QOR", 1, "QOR"},
        {"EXACTLY8", 1, "EXACTLY8"},      {"NINECHARS", 3, "NINECH~3"},   {"a b", 1, "ab~1"},
    };
    // Blanks are dropped, and a name that had one or is longer than eight characters becomes its
    // first six characters plus ~n. "EXACTLY8" fits as it is, while "a b" becomes "ab~1".
    for (const auto& c : names)
        EXPECT_EQ(MakeShortName(c.component, c.n), c.shortName) << c.component;

    const struct {
        const char* path;
        const char* shortPath;
    } paths[] = {
        {"C:\\Program Files\\Some Folder\\app.exe", "C:\\Progra~1\\SomeFo~2\\app.exe"},
        {"C:\\Program Files\\Some Folder\\Third Level\\Long File Name.txt",
         "C:\\Progra~1\\SomeFo~2\\ThirdL~3\\Long File Name.txt"},
        {"C:\\QOR\\QOR.EXE", "C:\\QOR\\QOR.EXE"},
        {"\\Program Files\\x", "\\Progra~1\\x"},
        {"app.exe", "app.exe"},
        {"", ""},
    };
    // The numbers 1, 2 and 3 go to the first, second and third folder. The last element is never
    // shortened.
    for (const auto& c : paths)
        EXPECT_EQ(MakeShortPath(c.path, 1, 2, 3), c.shortPath) << c.path;

    // Long paths are not cut at any fixed size.
    CString deep("C:");
    for (int i = 0; i < 60; ++i)
        deep += "\\DIR";
    deep += "\\file.txt";
    EXPECT_EQ(MakeShortPath(deep, 1, 1, 1), deep);
    EXPECT_EQ(MakeShortPath(nullptr, 1, 1, 1), "");
}

TEST(PathHelpers, ProgramDirIsTheExecutablesFolder) {
    CString dir;
    GetProgramDir(dir);
    ASSERT_FALSE(dir.IsEmpty());
    // The result ends in a backslash, so a file name can be appended directly.
    EXPECT_EQ(dir[dir.GetLength() - 1], '\\');
    EXPECT_EQ(dir, CString(platform::ToWindowsForm(platform::ProgramDirectory())) + "\\");
}
