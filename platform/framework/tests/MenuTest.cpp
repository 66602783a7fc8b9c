/*
 * Checks the resource script reader, the menu calls with their CMenu wrapper, and the accelerator
 * tables. Script text is read by RcScript, or turned into menus and key entries by the two
 * FromScript functions, which throw RcScriptError on bad input. The results are then queried
 * through handles, so a test that makes a menu or table also has to destroy it, unless a parent
 * menu or a CMenu does so. Tests that load by number or name need the ProgramResources fixture,
 * which registers the embedded resources first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Resource.h"
#include "platform/framework/CMenu.h"
#include "platform/window/AcceleratorTable.h"
#include "platform/window/MenuTable.h"
#include "platform/window/RcScript.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"

// Generated from platform/testing/programres by qor_embed_resources.
const QOR_RESOURCE_TABLE* TestProgramResources();

using platform::AcceleratorTable;
using platform::MenuTable;
using platform::RcScript;
using platform::RcScriptError;

namespace menu_test {

// What the menu queries answer when there is no such item or no command id. As a position for
// InsertMenu it means the end of the menu.
constexpr UINT kNone = static_cast<UINT>(-1);

// The length returned by GetMenuString leaves out the terminator, so it is the size of the string.
// The buffer holds at most 63 characters of text.
std::string MenuText(HMENU menu, UINT item, UINT flags) {
    char buf[64];
    int n = GetMenuString(menu, item, buf, sizeof buf, flags);
    return std::string(buf, static_cast<size_t>(n));
}

// Registers the resources before a test and withdraws them afterwards, so that the table does not
// stay in force for tests without this fixture.
struct ProgramResources : ::testing::Test {
    void SetUp() override { platform::RegisterProgramResources(TestProgramResources()); }
    void TearDown() override { platform::RegisterProgramResources(nullptr); }
};

TEST(RcScript, ExpressionsNamesAndDefines) {
    // One script holds all the cases, and the checks below consume it from left to right. Their
    // order therefore has to follow the text.
    RcScript s(
        "#define MINE 0x20\n"
        "WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, NOT WS_TABSTOP, MINE + 2, -1, 0x80000000L, "
        "(IDOK | 4) \"say \"\"hi\"\"\\t\" /* note */ BEGIN END // tail\n",
        "test");
    // 0x40000000 | 0x10000000 | 3 gives 0x50000003.
    EXPECT_EQ(static_cast<DWORD>(s.Expression()), 0x50000003u);
    s.Expect(",");
    // The argument is the value that the expression starts from. NOT takes WS_TABSTOP (0x00010000)
    // out of 0x50010000 and leaves 0x50000000.
    EXPECT_EQ(static_cast<DWORD>(s.Expression(0x50010000)), 0x50000000u);
    s.Expect(",");
    EXPECT_EQ(s.Expression(), 0x22);
    s.Expect(",");
    EXPECT_EQ(s.Expression(), -1);
    s.Expect(",");
    // The L suffix is accepted. The cast compares the bits, as the top one would make a signed
    // 32-bit value negative.
    EXPECT_EQ(static_cast<DWORD>(s.Expression()), 0x80000000u);
    s.Expect(",");
    // IDOK is 1, so 1 | 4 is 5. No comma follows, so the expression has to stop by itself at the
    // string.
    EXPECT_EQ(s.Expression(), 5);
    // Inside a script string a doubled quote stands for one quote, and backslash t becomes a tab.
    EXPECT_EQ(s.String(), "say \"hi\"\t");
    s.ExpectBlockStart();
    EXPECT_TRUE(s.AcceptBlockEnd());
    // True because the trailing line comment counts as nothing left to read.
    EXPECT_TRUE(s.AtEnd());
}

TEST(RcScript, ErrorsNameTheResourceAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1,\n\"open", "dlg, line 2: string not closed"},
        {"\n\nUNKNOWN_NAME", "dlg, line 3: unknown name UNKNOWN_NAME"},
        {"0x", "dlg, line 1: bad number 0x"},
        {"@", "dlg, line 1: unexpected character '@'"},
        {"/* open", "dlg, line 1: comment not closed"},
    };
    for (const Case& c : cases) {
        // The constructor is inside the try block too, so the error may come from there or from a
        // later read.
        try {
            RcScript s(c.text, "dlg");
            while (!s.AtEnd()) {
                s.Expression();
                s.Accept(",");
            }
            // Reached when the whole text was read without an exception, which is a failure for
            // these cases.
            ADD_FAILURE() << c.text;
        } catch (const RcScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Menus, BuildQueryAndChange) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(file, MF_STRING, 10, "&Open"));
    ASSERT_TRUE(AppendMenu(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(file, MF_STRING | MF_GRAYED, 11, "&Close"));
    // With MF_POPUP the id argument carries the handle of the pop-up, which from now on belongs to
    // the bar.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    ASSERT_TRUE(AppendMenu(bar, MF_STRING, 20, "&Help"));

    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetSubMenu(bar, 1), nullptr);
    // A pop-up item has no command id and answers kNone, whereas the separator below answers 0.
    EXPECT_EQ(GetMenuItemID(bar, 0), kNone);
    EXPECT_EQ(GetMenuItemID(bar, 1), 20u);
    EXPECT_EQ(GetMenuItemID(file, 1), 0u);
    EXPECT_EQ(GetMenuItemID(file, 7), kNone);
    // by command, pop-ups are searched
    EXPECT_EQ(MenuText(bar, 11, MF_BYCOMMAND), "&Close");
    EXPECT_EQ(MenuText(bar, 0, MF_BYPOSITION), "&File");
    // Without a buffer the call gives the full length, 5 for "&Open".
    EXPECT_EQ(GetMenuString(bar, 10, nullptr, 0, MF_BYCOMMAND), 5);
    char small[3];
    // Three bytes leave room for two characters and the terminator.
    EXPECT_EQ(GetMenuString(bar, 10, small, sizeof small, MF_BYCOMMAND), 2);
    EXPECT_STREQ(small, "&O");
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // For a pop-up the number of its items is in the high byte: 3 << 8 is 0x300, and MF_POPUP
    // (0x10) makes it 0x310.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (3u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), kNone);

    // enabling and checking give the previous state
    EXPECT_EQ(EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYCOMMAND), -1);
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    // Position 0 of the pop-up is command 10, checked through the bar one line earlier, so the
    // previous state is MF_CHECKED.
    EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(bar, 99, MF_BYCOMMAND), static_cast<DWORD>(-1));

    // insert before a command inside a pop-up, or at a position
    EXPECT_TRUE(InsertMenu(bar, 11, MF_BYCOMMAND | MF_STRING, 12, "&Save"));
    // Command 11 was at position 2 of the pop-up. The new item takes that place, although the call
    // was given the bar.
    EXPECT_EQ(GetMenuItemID(file, 2), 12u);
    EXPECT_TRUE(InsertMenu(bar, kNone, MF_BYPOSITION | MF_STRING, 30, "&Last"));
    EXPECT_EQ(GetMenuItemID(bar, 2), 30u);
    EXPECT_FALSE(InsertMenu(bar, 99, MF_BYCOMMAND | MF_STRING, 31, "x"));
    // Modifying replaces the id along with the text, so command 12 can no longer be found
    // afterwards.
    EXPECT_TRUE(ModifyMenu(bar, 12, MF_BYCOMMAND | MF_STRING, 13, "Save &As"));
    EXPECT_EQ(MenuText(bar, 13, MF_BYCOMMAND), "Save &As");
    EXPECT_EQ(GetMenuState(bar, 12, MF_BYCOMMAND), kNone);

    EXPECT_TRUE(DeleteMenu(bar, 13, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_FALSE(DeleteMenu(bar, 13, MF_BYCOMMAND));

    // RemoveMenu leaves the pop-up alive, DeleteMenu destroys it
    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    // A removed pop-up has no parent left to destroy it. Putting it back into the bar lets the
    // DeleteMenu below take it along.
    EXPECT_TRUE(
        InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(file), -1);

    EXPECT_TRUE(DestroyMenu(bar));
    // The handle is dead after the first call, so destroying it again or appending to it fails.
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_FALSE(AppendMenu(bar, MF_STRING, 1, "x"));
}

TEST(Menus, ModifyingAPopUpItemDestroysThePopUp) {
    HMENU bar = CreateMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 5, "x");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Sub");
    EXPECT_TRUE(ModifyMenu(bar, 0, MF_BYPOSITION | MF_STRING, 6, "&Plain"));
    // The pop-up goes with the item it hung on, so its handle must not be used again and
    // destroying the bar is all that remains.
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_EQ(GetMenuItemID(bar, 0), 6u);
    DestroyMenu(bar);
}

TEST(Menus, RadioChecksAndDefaultItem) {
    HMENU m = CreatePopupMenu();
    for (UINT id = 1; id <= 4; ++id)
        AppendMenu(m, MF_STRING, id, "x");
    // The arguments are the first, the last and the chosen item of the group, here commands 1 to 3
    // with 2 chosen.
    EXPECT_TRUE(CheckMenuRadioItem(m, 1, 3, 2, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(m, 2, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    CheckMenuItem(m, 4, MF_CHECKED);
    // Positions 0 to 2 are commands 1 to 3. The check moves from command 2 to command 1, while
    // command 4 lies outside the group and keeps its own.
    EXPECT_TRUE(CheckMenuRadioItem(m, 0, 2, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(m, 2, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(m, 1, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m, 4, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuDefaultItem(m, FALSE, 0), kNone);
    EXPECT_TRUE(SetMenuDefaultItem(m, 3, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(m, FALSE, 0), 3u);
    // TRUE asks for the position instead of the id: command 3 is at position 2.
    EXPECT_EQ(GetMenuDefaultItem(m, TRUE, 0), 2u);
    DestroyMenu(m);
}

TEST(Menus, MnemonicsSkipDoubledAmpersands) {
    // The answer is in upper case whatever the text has. A doubled ampersand is a literal one and
    // is passed over, and 0 means that no letter is marked.
    const std::pair<const char*, char> cases[] = {
        {"&File", 'F'}, {"E&xit", 'X'}, {"Save && &quit", 'Q'}, {"None", 0}, {"Trailing&", 0}};
    for (auto [text, mnemonic] : cases)
        EXPECT_EQ(MenuTable::Mnemonic(text), mnemonic) << text;
}

TEST_F(ProgramResources, LoadMenuBuildsTheTreeFromItsScript) {
    // The number of menus alive beforehand, to show later that neither destroying nor a failed
    // load leaves any behind.
    int before = MenuTable::Count();
    HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(200));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(MenuText(bar, 0, MF_BYPOSITION), "&File");
    // The key name after the tab remains part of the item text.
    EXPECT_EQ(MenuText(file, 0, MF_BYPOSITION), "&New\tCtrl+N");
    EXPECT_EQ(GetMenuItemID(file, 0), 0xE100u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // Commands 32771 and 0xE800 are looked up through the bar, which also searches the pop-ups.
    EXPECT_EQ(GetMenuState(bar, 32771, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, 0xE800, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION), static_cast<UINT>(MF_HELP));
    HMENU edit = GetSubMenu(bar, 1);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(edit, 1)), 1);
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(MenuTable::Count(), before); // pop-ups went with it

    EXPECT_EQ(LoadMenu(nullptr, "BROKEN"), nullptr);
    // The count is unchanged, so a load that fails leaves no half-built menus behind.
    EXPECT_EQ(MenuTable::Count(), before);
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(999)), nullptr);
    // Refused with a stray word after the last END; the script below has an unknown option
    // instead.
    EXPECT_THROW(MenuTable::FromScript("MENU BEGIN POPUP \"x\" BEGIN END END extra", "m"),
                 RcScriptError);
    EXPECT_THROW(MenuTable::FromScript("MENU BEGIN MENUITEM \"x\", 1, BOLD END", "m"),
                 RcScriptError);
}

TEST_F(ProgramResources, CMenuOwnsWhatItHoldsAndStandsInForOthers) {
    // Declared outside the block so that the handle can be checked after both CMenu objects are
    // gone.
    HMENU kept = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(200));
        CMenu* file = menu.GetSubMenu(0);
        ASSERT_NE(file, nullptr);
        // Asking twice for the same handle gives the same object, so pointers can be compared.
        EXPECT_EQ(file, CMenu::FromHandle(::GetSubMenu(menu, 0)));
        // For a handle that a CMenu holds, FromHandle gives that very object, not a second
        // wrapper.
        EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
        CString text;
        EXPECT_EQ(file->GetMenuString(0xE141, text, MF_BYCOMMAND), 5);
        EXPECT_EQ(text, "E&xit");
        EXPECT_EQ(file->EnableMenuItem(0xE141, MF_GRAYED), static_cast<UINT>(MF_ENABLED));
        // The pop-up was changed through its own wrapper, and the bar sees it because both work on
        // the same menu.
        EXPECT_EQ(menu.GetMenuState(0xE141, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
        EXPECT_EQ(menu.GetSubMenu(2), nullptr);

        CMenu other;
        ASSERT_TRUE(other.CreatePopupMenu());
        // Detach gives up ownership, so the destructor at the end of the block leaves this menu
        // alone and the test has to destroy it.
        kept = other.Detach();
    }
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_TRUE(DestroyMenu(kept));
}

TEST(Accelerators, MatchKeysAsWindowsDoes) {
    // The entries cover virtual keys with and without modifiers, a control character, and the same
    // character with and without ALT.
    std::vector<ACCEL> entries = AcceleratorTable::FromScript("ACCELERATORS\nBEGIN\n"
                                                              "  \"N\", 1, VIRTKEY, CONTROL\n"
                                                              "  VK_F1, 2, VIRTKEY\n"
                                                              "  VK_F1, 3, VIRTKEY, SHIFT\n"
                                                              "  \"^C\", 4\n"
                                                              "  \"x\", 5\n"
                                                              "  \"x\", 6, ASCII, ALT\n"
                                                              "  \"a\", 7, VIRTKEY, ALT\n"
                                                              "END\n",
                                                              "acc");
    ASSERT_EQ(entries.size(), 7u);
    HACCEL table = AcceleratorTable::Create(entries);
    struct Case {
        UINT message;
        WPARAM key;
        bool shift, ctrl, alt;
        // The command expected, or 0 when no entry may match.
        WORD want;
    };
    // Virtual keys need exactly the modifiers listed, so Ctrl+Shift+N does not match entry 1. For
    // characters the message decides about Alt: 'x' gives 6 as WM_SYSCHAR, but 5 as WM_CHAR even
    // with Alt held. Character 3 is what Ctrl+C produces, which is how "^C" is matched.
    const Case cases[] = {
        {WM_KEYDOWN, 'N', false, true, false, 1},
        {WM_KEYDOWN, 'N', true, true, false, 0}, // Shift was not asked for
        {WM_KEYDOWN, 'N', false, false, false, 0},
        {WM_CHAR, 'N', false, true, false, 0}, // a virtual key is no character
        {WM_KEYDOWN, VK_F1, false, false, false, 2},
        {WM_KEYDOWN, VK_F1, true, false, false, 3},
        {WM_CHAR, 3, false, true, false, 4},
        {WM_CHAR, 'x', true, true, false, 5}, // characters ignore Shift and Ctrl
        {WM_CHAR, 'X', false, false, false, 0},
        {WM_SYSCHAR, 'x', false, false, true, 6},
        {WM_CHAR, 'x', false, false, true, 5},
        {WM_SYSKEYDOWN, 'A', false, false, true, 7}, // letters are upper case keys
        {WM_KEYDOWN, 'A', false, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceleratorTable::Match(table, c.message, c.key, c.shift, c.ctrl, c.alt), c.want)
            << std::hex << c.message << " " << c.key;
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // A destroyed table matches nothing, not even a key it held before.
    EXPECT_EQ(AcceleratorTable::Match(table, WM_KEYDOWN, VK_F1, false, false, false), 0);
}

TEST(Accelerators, BadScriptsAreRefused) {
    // In order: a caret before a digit, a caret form marked VIRTKEY, two characters, SHIFT without
    // VIRTKEY, an unknown option, and a missing END.
    const char* bad[] = {
        "ACCELERATORS BEGIN \"^1\", 1 END",          "ACCELERATORS BEGIN \"^C\", 1, VIRTKEY END",
        "ACCELERATORS BEGIN \"ab\", 1 END",          "ACCELERATORS BEGIN \"a\", 1, SHIFT END",
        "ACCELERATORS BEGIN \"a\", 1, WHATEVER END", "ACCELERATORS BEGIN \"a\", 1",
    };
    for (const char* script : bad)
        EXPECT_THROW(AcceleratorTable::FromScript(script, "acc"), RcScriptError) << script;
}

TEST_F(ProgramResources, LoadAndCopyAcceleratorTables) {
    HACCEL table = LoadAccelerators(nullptr, "MAINACC");
    ASSERT_NE(table, nullptr);
    // Without a buffer the call gives the number of entries; with one it copies no more than asked
    // for, 2 of the 6 below.
    ASSERT_EQ(CopyAcceleratorTable(table, nullptr, 0), 6);
    ACCEL first[2];
    EXPECT_EQ(CopyAcceleratorTable(table, first, 2), 2);
    EXPECT_EQ(first[0].key, 'N');
    EXPECT_EQ(first[0].cmd, 0xE100);
    EXPECT_EQ(first[0].fVirt, FVIRTKEY | FCONTROL | FNOINVERT);
    EXPECT_EQ(AcceleratorTable::Match(table, WM_KEYDOWN, VK_F1, true, false, false), 0xE145);
    DestroyAcceleratorTable(table);

    // The fields are the flags, the key and the command.
    ACCEL made[] = {{FVIRTKEY, VK_DELETE, 9}};
    HACCEL own = CreateAcceleratorTable(made, 1);
    EXPECT_EQ(AcceleratorTable::Match(own, WM_KEYDOWN, VK_DELETE, false, false, false), 9);
    DestroyAcceleratorTable(own);
    // A count of zero makes no table, even though the array has an entry.
    EXPECT_EQ(CreateAcceleratorTable(made, 0), nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, "NOSUCH"), nullptr);
}

} // namespace menu_test
