/*
 * Checks the keyboard rules of a dialog without creating windows. A navigator is built from a
 * plain list of controls, and is asked what Tab, arrows, Enter, Escape or a mnemonic should do for
 * a given focus. The answer is an action with a kind, a control index and a command id, which the
 * tests compare with tables. Indexes are positions in the list from Controls(), so its order
 * matters to nearly every expectation here.
 */
#include <gtest/gtest.h>

#include "platform/stdcontrols/DialogNavigator.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"

using platform::DialogControl;
using platform::DialogNavigator;
using Kind = platform::DialogNavigator::Action::Kind;

namespace dialog_navigator_test {

// These are the values of WS_TABSTOP and WS_GROUP, which decide where Tab stops and where an
// arrow-key group begins.
constexpr DWORD kTab = 0x00010000L, kGroup = 0x00020000L;
// The edit asks for characters and arrows but not for Tab or every key, so Tab, Enter and Escape
// still belong to the dialog.
constexpr UINT kEdit = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
constexpr UINT kStatic = DLGC_STATIC, kButton = DLGC_BUTTON, kRadio = DLGC_RADIOBUTTON | kButton;
constexpr UINT kDefPush = DLGC_DEFPUSHBUTTON | kButton, kPush = DLGC_UNDEFPUSHBUTTON | kButton;

// A dialog with a labelled edit, a group of radio buttons (one disabled),
// a check box, OK and Cancel, a hidden button and a label without prefix.
std::vector<DialogControl> Controls() {
    // Each row gives id, style, dialog code and text, then optionally enabled and visible.
    // Inserting a row shifts the indexes that the tests expect, so add new controls at the end or
    // renumber the tables.
    return {
        {-1, kGroup, kStatic, "&Name:"},                // 0
        {1002, kTab | kGroup, kEdit, ""},               // 1
        {-1, 0x7 | kGroup, kStatic | kButton, "&Kind"}, // 2 group box
        {1010, kTab | kGroup, kRadio, "&Sole"},         // 3
        {1011, 0, kRadio, "&Partner"},                  // 4
        {1012, 0, kRadio, "&Corp", false},              // 5 disabled
        {1013, 0, kRadio, "C&lub"},                     // 6
        {1020, kTab | kGroup, kButton, "&Estimated"},   // 7
        {1, kTab | kGroup, kDefPush, "OK"},             // 8
        {2, kTab, kPush, "Cancel"},                     // 9
        {3, kTab, kPush, "&Hidden", true, false},       // 10 hidden
        {-1, kGroup | 0x80, kStatic, "&Ignored"},       // 11 SS_NOPREFIX
    };
}

TEST(DialogNavigatorOrder, TabStopsAndGroups) {
    DialogNavigator nav(Controls());
    EXPECT_EQ(nav.FirstTabItem(), 1);
    // From 3, Tab jumps to 7 because the other radio buttons have no tab stop. From 9 it passes
    // the hidden button at 10 and wraps to 1.
    const std::pair<int, int> tabs[] = {{1, 3}, {3, 7}, {7, 8}, {8, 9}, {9, 1}};
    for (auto [from, to] : tabs)
        EXPECT_EQ(nav.NextTabItem(from, false), to) << from;
    EXPECT_EQ(nav.NextTabItem(1, true), 9);
    // An index of -1 means no control has the focus, so going backwards starts from the last
    // usable tab stop.
    EXPECT_EQ(nav.NextTabItem(-1, true), 9);

    // A group runs from one kGroup control up to the next, here 3 to 6. The disabled 5 is skipped,
    // the ends wrap, and a control alone in its group gets itself back.
    const struct {
        int from;
        bool previous;
        int to;
    } groups[] = {{3, false, 4}, {4, false, 6}, {6, false, 3}, {3, true, 6}, {7, false, 7}};
    for (const auto& g : groups)
        EXPECT_EQ(nav.NextGroupItem(g.from, g.previous), g.to) << g.from;

    // With no controls, or none with a tab stop, the result is -1.
    EXPECT_EQ(DialogNavigator({}).NextTabItem(-1, false), -1);
    DialogNavigator none({{1, 0, kPush, "x"}});
    EXPECT_EQ(none.FirstTabItem(), -1);
}

TEST(DialogNavigatorKeys, WhatTheDialogManagerDoesWithAKey) {
    DialogNavigator nav(Controls());
    struct Case {
        const char* name;
        UINT vk;
        bool shift;
        int focus;
        int defId;
        Kind kind;
        int index;
        int command;
        bool selectAll;
    };
    // Arrows click a radio button instead of merely focusing it. Enter prefers a focused push
    // button over defId, so focus 9 gives command 2 although the default is 1. An id that matches
    // no control, such as 77, is still sent as a command with index -1, while a hidden default
    // only beeps.
    const Case cases[] = {
        {"tab", VK_TAB, false, 1, 1, Kind::Focus, 3, 0, false},
        {"shift+tab into the edit", VK_TAB, true, 3, 1, Kind::Focus, 1, 0, true},
        {"down checks the next radio", VK_DOWN, false, 3, 1, Kind::Click, 4, 0, false},
        {"up wraps in the group", VK_UP, false, 3, 1, Kind::Click, 6, 0, false},
        {"arrows stay in an edit", VK_LEFT, false, 1, 1, Kind::Control, -1, 0, false},
        {"arrow alone in its group", VK_DOWN, false, 7, 1, Kind::None, -1, 0, false},
        {"enter presses the default", VK_RETURN, false, 1, 1, Kind::Command, 8, 1, false},
        {"enter presses the focused button", VK_RETURN, false, 9, 1, Kind::Command, 9, 2, false},
        {"enter on a hidden default", VK_RETURN, false, 1, 3, Kind::Beep, -1, 0, false},
        {"enter without a default button", VK_RETURN, false, 1, 77, Kind::Command, -1, 77, false},
        {"escape cancels", VK_ESCAPE, false, 1, 1, Kind::Command, 9, 2, false},
        {"other keys", VK_F5, false, 1, 1, Kind::None, -1, 0, false},
    };
    for (const Case& c : cases) {
        DialogNavigator::Action a = nav.Key(c.vk, c.shift, c.focus, c.defId);
        EXPECT_EQ(a.kind, c.kind) << c.name;
        EXPECT_EQ(a.index, c.index) << c.name;
        EXPECT_EQ(a.command, c.command) << c.name;
        EXPECT_EQ(a.selectAll, c.selectAll) << c.name;
    }
    auto controls = Controls();
    // With Cancel disabled, Escape beeps instead of sending command 2.
    controls[9].enabled = false;
    EXPECT_EQ(DialogNavigator(controls).Key(VK_ESCAPE, false, 1, 1).kind, Kind::Beep);
    controls[1].dlgCode |= DLGC_WANTALLKEYS | DLGC_WANTTAB; // an edit that wants every key
    DialogNavigator greedy(controls);
    EXPECT_EQ(greedy.Key(VK_TAB, false, 1, 1).kind, Kind::Control);
    EXPECT_EQ(greedy.Key(VK_RETURN, false, 1, 1).kind, Kind::Control);
}

TEST(DialogNavigatorKeys, MnemonicsFindTheirControls) {
    DialogNavigator nav(Controls());
    struct Case {
        unsigned char ch;
        bool alt;
        int focus;
        Kind kind;
        int index;
    };
    // Letters match in either case. Without Alt, a letter works only when the focused control does
    // not want characters: from OK at 8 'p' clicks Partner, from the edit it stays with the edit.
    // An unmatched letter without Alt yields None, whereas Alt with a mnemonic whose target is
    // unusable beeps.
    const Case cases[] = {
        {'n', true, 8, Kind::Focus, 1},  // a label leads to the edit after it
        {'p', false, 8, Kind::Click, 4}, // a button does not take characters
        {'P', true, 1, Kind::Click, 4},  // from the edit only with Alt
        {'p', false, 1, Kind::Control, -1},
        {'k', true, 8, Kind::Click, 3}, // a group box leads into its group
        {'c', true, 8, Kind::Beep, -1}, // its control is disabled
        {'l', true, 8, Kind::Click, 6},
        {'h', true, 8, Kind::Beep, -1}, // hidden
        {'i', true, 8, Kind::Beep, -1}, // no prefix on that label
        {'z', false, 8, Kind::None, -1},
    };
    for (const Case& c : cases) {
        DialogNavigator::Action a = nav.Char(c.ch, c.alt, c.focus);
        EXPECT_EQ(a.kind, c.kind) << c.ch;
        EXPECT_EQ(a.index, c.index) << c.ch;
    }
    // The edit reports DLGC_HASSETSEL, so reaching it by mnemonic selects its text, as Shift+Tab
    // does.
    EXPECT_TRUE(nav.Char('n', true, 8).selectAll);
}

TEST(DialogNavigatorKeys, TheDefaultButtonFollowsTheFocus) {
    DialogNavigator nav(Controls());
    // A focused push button is shown as the default itself; otherwise the control with the default
    // id is, provided it is a push button.
    EXPECT_EQ(nav.ShownDefault(1, 1), 8);
    EXPECT_EQ(nav.ShownDefault(9, 1), 9);
    EXPECT_EQ(nav.ShownDefault(1, 1020), -1); // not a push button
}

} // namespace dialog_navigator_test
