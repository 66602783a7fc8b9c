/*
 * Follows a MIME type to the program that opens it. The first two tests cover the parsers alone:
 * the default entries of a mimeapps text and the words of an Exec line. The others build a
 * throwaway tree of lists, desktop entries and programs, then rewrite parts of it step by step, so
 * each expectation depends on the files left by the earlier steps.
 */
#include <gtest/gtest.h>

#include "platform/core/XdgApplications.h"
#include "platform/testing/XdgTree.h"

using platform::DefaultEntriesFromMimeApps;
using platform::DefaultProgramForMimeType;
using platform::ExecWords;

TEST(XdgApplications, MimeAppsNamesTheDefaultsOfItsOwnGroup) {
    // Only the [Default Applications] lines may count. Blanks around key, value and entries are
    // dropped, the empty item after the last semicolon gives no entry, and the first line for a
    // type beats the later one naming late.desktop.
    const std::string text = "# comment\n"
                             "[Added Associations]\n"
                             "application/rtf=added.desktop;\n"
                             "[Default Applications]\n"
                             "text/plain=edit.desktop\n"
                             " application/rtf = writer.desktop;other.desktop; \n"
                             "application/rtf=late.desktop\n"
                             "[Removed Associations]\n"
                             "application/rtf=removed.desktop\n";
    EXPECT_EQ(DefaultEntriesFromMimeApps(text, "application/rtf"),
              (std::vector<std::string>{"writer.desktop", "other.desktop"}));
    EXPECT_TRUE(DefaultEntriesFromMimeApps(text, "text/rtf").empty());
    // A line before any group header belongs to no group.
    EXPECT_TRUE(DefaultEntriesFromMimeApps("application/rtf=x.desktop", "application/rtf").empty());
}

TEST(XdgApplications, ExecLinesLoseQuotingAndFieldCodes) {
    struct Case {
        const char* exec;
        std::vector<std::string> words;
    };
    // Blanks split words except inside double quotes, where a backslash escapes the next
    // character. A field code vanishes, along with its word if nothing else is in it: "--name=%c"
    // leaves "--name=" but "%i" leaves nothing. "%%" stands for one percent sign. An unclosed
    // quote or a lone "%" at the end voids the whole line, so even the "w" before it is lost.
    const Case cases[] = {
        {"writer %U", {"writer"}},
        {"/opt/My Writer/bin/w --new %f", {"/opt/My", "Writer/bin/w", "--new"}},
        {"\"/opt/My Writer/bin/w\" --new %F", {"/opt/My Writer/bin/w", "--new"}},
        {"\"a\\\"b\\\\c\" 100%%", {"a\"b\\c", "100%"}},
        {"\"/opt/100%% sure/w\" %f", {"/opt/100% sure/w"}},
        {"w --name=%c --icon %i", {"w", "--name=", "--icon"}},
        {"  ", {}},
        {"\"unclosed", {}},
        {"w %", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecWords(c.exec), c.words) << c.exec;
}

TEST(XdgApplications, TheDefaultProgramComesFromTheFirstListThatNamesAnEntry) {
    XdgTree tree;
    EXPECT_EQ(DefaultProgramForMimeType("application/rtf"), "");
    const std::string writer = tree.Program("writer");
    tree.Program("editor");
    // The second Exec belongs to an action group and must not replace the one in [Desktop Entry].
    // The editor program exists, so picking the wrong line would show.
    tree.Write("share/applications/writer.desktop",
               "[Desktop Entry]\nName=Writer\nExec=writer --rtf %U\n"
               "[Desktop Action New]\nExec=editor\n");
    tree.Write("share/applications/gone.desktop", "[Desktop Entry]\nExec=nowhere %f\n");
    // The user's list names an entry whose program is missing, then ours.
    tree.Write(
        "config/mimeapps.list",
        "[Default Applications]\napplication/rtf=missing.desktop;gone.desktop;writer.desktop\n");
    // missing.desktop has no file and gone.desktop runs a program the tree doesn't have, so the
    // third entry is the first that works.
    EXPECT_EQ(DefaultProgramForMimeType("application/rtf"), writer);
    EXPECT_EQ(DefaultProgramForMimeType("text/rtf"), "");

    // An entry in the user's own data folder comes before the system's.
    tree.Write("data/applications/writer.desktop", "[Desktop Entry]\nExec=editor %f\n");
    // The list still says writer.desktop, but that id now resolves to the user's file, which runs
    // the editor.
    EXPECT_EQ(DefaultProgramForMimeType("application/rtf"), tree.Path() + "/bin/editor");

    // Lists in the system folders count when the user's names nothing.
    tree.Write("config/mimeapps.list", "");
    tree.Write("share/applications/mimeapps.list",
               "[Default Applications]\ntext/rtf=writer.desktop\n");
    // The system list names writer.desktop, yet the user's entry of that id still hides the system
    // one, so the editor is found again.
    EXPECT_EQ(DefaultProgramForMimeType("text/rtf"), tree.Path() + "/bin/editor");
    // An entry id never leaves the applications folders.
    tree.Write("config/mimeapps.list",
               "[Default Applications]\ntext/x=../applications/writer.desktop\n");
    // Followed as a path, this id would reach the existing share/applications/writer.desktop.
    EXPECT_EQ(DefaultProgramForMimeType("text/x"), "");
}

TEST(XdgApplications, WithoutADefaultAProgramThatHandlesTheTypeIsUsed) {
    XdgTree tree;
    const std::string writer = tree.Program("writer");
    const std::string editor = tree.Program("editor");
    const std::string viewer = tree.Program("viewer");
    tree.Write("share/applications/writer.desktop", "[Desktop Entry]\nExec=writer %U\n");
    tree.Write("share/applications/editor.desktop", "[Desktop Entry]\nExec=editor %f\n");
    tree.Write("share/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n");
    // What an installed word processor leaves behind: no default anywhere,
    // only the cache of the types its entry handles.
    tree.Write("share/applications/mimeinfo.cache",
               "[MIME Cache]\ntext/plain=viewer.desktop;\n"
               "application/rtf=missing.desktop;writer.desktop;viewer.desktop;\n");
    // The cache order decides: missing.desktop has no file and is passed over, and writer comes
    // before viewer.
    EXPECT_EQ(DefaultProgramForMimeType("application/rtf"), writer);
    EXPECT_EQ(DefaultProgramForMimeType("text/rtf"), "");

    // The user's added association comes before the installed ones, and
    // a removed one is never used.
    tree.Write("config/mimeapps.list", "[Added Associations]\napplication/rtf=editor.desktop;\n");
    EXPECT_EQ(DefaultProgramForMimeType("application/rtf"), editor);
    tree.Write("config/mimeapps.list",
               "[Added Associations]\napplication/rtf=editor.desktop;\n"
               "[Removed Associations]\napplication/rtf=editor.desktop;writer.desktop;\n");
    // The removal also cancels the association added in the same list and takes writer out of the
    // cache's entries, which leaves viewer.
    EXPECT_EQ(DefaultProgramForMimeType("application/rtf"), viewer);

    // A default named anywhere still wins.
    tree.Write("share/applications/mimeapps.list",
               "[Default Applications]\napplication/rtf=writer.desktop\n");
    // The user's list still removes writer.desktop for this type, but that only filters
    // associations and doesn't stop a default.
    EXPECT_EQ(DefaultProgramForMimeType("application/rtf"), writer);
}
