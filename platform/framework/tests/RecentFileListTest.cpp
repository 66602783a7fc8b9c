/*
 * Checks the list of recently used files: its order and capacity, its storage in a profile, and
 * the menu entries made from it. The fixture builds on a temporary Windows directory, where
 * QOR.INI is meant to live, and holds a list of four places. Entries go in through Add; WriteList
 * and ReadList carry them to and from the profile, and UpdateMenu turns them into items at the
 * place of a placeholder.
 */
#include <gtest/gtest.h>

#include "platform/core/Profile.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/testing/TempWindowsDir.h"

namespace recent_file_list_test {

// Command ID of the placeholder and of the first entry; the entries below it count on from here,
// so the second has kFirst + 1.
constexpr UINT kFirst = 0xE110;

struct RecentFiles : TempWindowsDir {
    // The pattern is filled with numbers from 1, so the newest entry is stored as File1 and the
    // fourth as File4.
    CRecentFileList list{kFirst, "Recent File List", "File%d", 4, "QOR.INI"};
    // GetSize is the capacity, not the number of files, so unused places come out as empty strings
    // and the result has four elements.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.emplace_back(list[i]);
        return out;
    }
    std::string Stored(const char* key) const {
        char buf[256];
        // The default "-" marks a key that is absent, which an empty result could not tell from a
        // key stored without a value.
        GetPrivateProfileString("Recent File List", key, "-", buf, sizeof buf, "QOR.INI");
        return buf;
    }
};

TEST_F(RecentFiles, AddMovesToTopAndDropsTheOldest) {
    for (const char* p : {"C:\\a.qor", "C:\\b.qor", "C:\\c.qor", "C:\\d.qor"})
        list.Add(p);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"C:\\d.qor", "C:\\c.qor", "C:\\b.qor", "C:\\a.qor"}));
    // The same file in another letter case is the same entry.
    list.Add("C:\\B.QOR");
    // The old entry is taken out of third place and the new spelling goes on top, so the list
    // still has four files and none is dropped.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"C:\\B.QOR", "C:\\d.qor", "C:\\c.qor", "C:\\a.qor"}));
    list.Add("C:\\e.qor");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"C:\\e.qor", "C:\\B.QOR", "C:\\d.qor", "C:\\c.qor"}));
}

TEST_F(RecentFiles, RemoveClosesTheGapAndTheProfileForgetsDroppedEntries) {
    for (const char* p : {"C:\\a.qor", "C:\\b.qor", "C:\\c.qor"})
        list.Add(p);
    list.WriteList();
    EXPECT_EQ(Stored("File3"), "C:\\a.qor");
    list.Remove(0);
    list.Remove(7); // out of range: nothing
    EXPECT_EQ(Names(), (std::vector<std::string>{"C:\\b.qor", "C:\\a.qor", "", ""}));
    list.WriteList();
    EXPECT_EQ(Stored("File1"), "C:\\b.qor");
    EXPECT_EQ(Stored("File2"), "C:\\a.qor");
    // The earlier WriteList stored this key. Writing the shorter list has to delete it, or the
    // removed file would come back with the next ReadList.
    EXPECT_EQ(Stored("File3"), "-");

    CRecentFileList again{kFirst, "Recent File List", "File%d", 4, "QOR.INI"};
    again.ReadList();
    EXPECT_STREQ(again[0], "C:\\b.qor");
    EXPECT_STREQ(again[1], "C:\\a.qor");
    EXPECT_STREQ(again[2], "");
}

TEST_F(RecentFiles, MenuShowsNumberedNamesOrAGreyedPlaceholder) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 0xE101, "&Open...");
    menu.AppendMenu(MF_STRING, kFirst, "Recent File");
    menu.AppendMenu(MF_STRING, 0xE141, "E&xit");
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nID = kFirst;

    list.UpdateMenu(&ui);
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_TRUE(menu.GetMenuState(kFirst, MF_BYCOMMAND) & MF_GRAYED);

    list.Add("C:\\work\\a.qor");
    list.Add("C:\\work\\b.qor");
    list.UpdateMenu(&ui);
    // The placeholder gives way to two entries, 3 - 1 + 2 = 4, inserted where it stood, so Exit
    // moves to position 3.
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 b.qor");
    menu.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&2 a.qor");
    EXPECT_EQ(menu.GetMenuItemID(2), kFirst + 1);
    EXPECT_EQ(menu.GetMenuItemID(3), 0xE141u);
    EXPECT_FALSE(menu.GetMenuState(kFirst, MF_BYCOMMAND) & MF_GRAYED);

    // Paths are shown as the desktop shows them, and an "&" of a name is
    // shown, not taken for the item's mnemonic.
    list.Add("C:\\work\\R&D.qor");
    CString shown;
    ASSERT_TRUE(list.GetDisplayName(shown, 0, FALSE));
    EXPECT_STREQ(shown, "/work/R&D.qor");
    list.UpdateMenu(&ui);
    menu.GetMenuString(1, text, MF_BYPOSITION);
    // A single "&" would underline the D and vanish from the text, so the menu doubles it;
    // GetDisplayName above returns the name undoubled.
    EXPECT_STREQ(text, "&1 R&&D.qor");
}

TEST_F(RecentFiles, FilesOfOneNameInDifferentFoldersShowTheirFolders) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, kFirst, "Recent File");
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nID = kFirst;
    for (const char* p : {"C:\\shop\\2026.qor", "C:\\cafe\\plans.qor", "C:\\cafe\\2026.qor"})
        list.Add(p);
    list.UpdateMenu(&ui);
    std::vector<std::string> shown;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        shown.emplace_back(text);
    }
    // Two entries are called 2026.qor, so both show their folder. The name plans.qor occurs once
    // and stays short.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"&1 /cafe/2026.qor", "&2 plans.qor", "&3 /shop/2026.qor"}));
}

} // namespace recent_file_list_test
