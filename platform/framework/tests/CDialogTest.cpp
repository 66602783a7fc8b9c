/*
 * Tests dialogs from creation to closing: data exchange, keyboard movement, message filters, help
 * and placement. The fixture registers the test program's resources, which hold the templates, and
 * clears the record of message boxes around each test. Tests that need a user queue their steps
 * with DialogDriver::Script and then call DoModal, whose loop plays them. What the steps capture
 * is checked after DoModal has returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageBox.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/stdcontrols/DialogUnits.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MessageBoxScript.h"

// Generated from platform/testing/programres by qor_embed_resources.
const QOR_RESOURCE_TABLE* TestProgramResources();

using platform::DialogDriver;
using platform::MessageBoxScript;

namespace c_dialog_test {

// Puts a text, a number, a check box and a radio group on template 300, so one run shows whether
// each kind of field travels between control and member.
class CDetailsDlg : public CDialog {
public:
    CDetailsDlg() : CDialog(300) {}
    CString m_name = "Acme";
    int m_employees = 3;
    int m_home = 1;
    // The index of the chosen button in its group, counted from 0; 1 is the second button, control
    // 1005.
    int m_kind = 1;
    int m_inits = 0;

protected:
    BOOL OnInitDialog() override {
        ++m_inits;
        return CDialog::OnInitDialog();
    }
    // The same calls fill the controls and read them back, with pDX holding the direction. Each
    // DDV check comes right after the DDX call for its field, because a refusal returns the focus
    // to the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1001, m_name);
        DDV_MaxChars(pDX, m_name, 20);
        DDX_Text(pDX, 1002, m_employees);
        DDV_MinMaxInt(pDX, m_employees, 0, 500);
        DDX_Check(pDX, 1003, m_home);
        DDX_Radio(pDX, 1004, m_kind);
    }
};

struct Dialogs : wtest::WindowTest {
    void SetUp() override {
        wtest::WindowTest::SetUp();
        platform::RegisterProgramResources(TestProgramResources());
        MessageBoxScript::Reset();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, so neither recorded boxes nor the resource table reach
        // the next test.
        MessageBoxScript::Reset();
        platform::RegisterProgramResources(nullptr);
        wtest::WindowTest::TearDown();
    }
};

// Follows the members out to the controls and back. The first step records what the dialog opened
// with, the others edit the fields as a user would, and Return presses OK, which copies the
// controls into the members.
TEST_F(Dialogs, ModalDataExchangeRoundTrip) {
    CDetailsDlg dlg;
    std::string shownName, shownCount;
    UINT shownKind = 0;
    DialogDriver::Script({
        [&] {
            shownName = DialogDriver::Text(1001);
            shownCount = DialogDriver::Text(1002);
            shownKind = DialogDriver::Check(1005);
            DialogDriver::Type(1001, "Bright Ideas");
        },
        [] { DialogDriver::Key(VK_TAB); },
        [] { platform::Desktop::Type("12"); }, // Tab selected the old count
        [] { DialogDriver::Click(1003); },
        [] { DialogDriver::Click("&Corporation"); },
        [] { DialogDriver::Key(VK_RETURN); },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownName, "Acme");
    EXPECT_EQ(shownCount, "3");
    EXPECT_EQ(shownKind, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(dlg.m_name, "Bright Ideas");
    EXPECT_EQ(dlg.m_employees, 12);
    // The check box started at 1, so one click clears it.
    EXPECT_EQ(dlg.m_home, 0);
    // The clicked button is the third of its group, so the index goes from 1 to 2.
    EXPECT_EQ(dlg.m_kind, 2);
    EXPECT_EQ(dlg.m_inits, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The new name has 12 characters of the 20 allowed and 12 lies between 0 and 500, so no check
    // has anything to announce.
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// Two refusals and then a success: "lots" is not a number, 900 is one but lies outside 0 to 500,
// and 40 passes both checks. Each refusal leaves DoModal running, so the later steps still find
// the dialog.
TEST_F(Dialogs, ARefusedValueIsAnnouncedAndKeepsTheDialogOpen) {
    CDetailsDlg dlg;
    int focusAfter = 0;
    DialogDriver::Script({
        [] { DialogDriver::Type(1002, "lots"); },
        [] { DialogDriver::Click("OK"); },
        [&] {
            // Read before typing, since typing into the field could itself move the focus there
            // and hide a failure.
            focusAfter = GetDlgCtrlID(GetFocus());
            DialogDriver::Type(1002, "900");
        },
        [] { DialogDriver::Key(VK_RETURN); },
        [] { DialogDriver::Type(1002, "40"); },
        [] { DialogDriver::Key(VK_RETURN); },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // A different count must stop the test here, because the next lines index into the list.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Please enter an integer.");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(MessageBoxScript::Shown()[1].text, "Please enter an integer between 0 and 500.");
    EXPECT_EQ(focusAfter, 1002); // the refused field has the focus back
    EXPECT_EQ(dlg.m_employees, 40);
}

TEST_F(Dialogs, EscapeCancelsAndLeavesTheMembers) {
    CDetailsDlg dlg;
    DialogDriver::Script({
        [] { DialogDriver::Type(1001, "Changed"); },
        [] { DialogDriver::Key(VK_ESCAPE); },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancelling skips the copy from controls to members, so the typed text is dropped.
    EXPECT_EQ(dlg.m_name, "Acme");
}

// Walks the focus through template 300. Each step reads where the previous key left it and then
// sends the next key, so a wrong move shows up at the key that caused it.
TEST_F(Dialogs, KeyboardMovesAsTheDialogManagerDoes) {
    CDetailsDlg dlg;
    int afterMnemonic = 0, afterTab = 0, afterArrow = 0, afterShiftTab = 0;
    UINT partnership = 0;
    DialogDriver::Script({
        [] { DialogDriver::Key('E', platform::Desktop::Alt); },
        [&] {
            afterMnemonic = GetDlgCtrlID(GetFocus());
            DialogDriver::Key(VK_TAB);
        },
        [&] {
            afterTab = GetDlgCtrlID(GetFocus());
            DialogDriver::Key(VK_TAB); // to the checked radio button's group
        },
        [] { DialogDriver::Key(VK_DOWN); },
        [&] {
            afterArrow = GetDlgCtrlID(GetFocus());
            partnership = DialogDriver::Check(1006);
            DialogDriver::Key(VK_TAB, platform::Desktop::Shift);
        },
        [&] {
            afterShiftTab = GetDlgCtrlID(GetFocus());
            DialogDriver::Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(afterMnemonic, 1002);
    EXPECT_EQ(afterTab, 1003);
    // The group was entered at its checked button, 1005, since m_kind is 1; Down moves on to 1006
    // and checks it as well.
    EXPECT_EQ(afterArrow, 1006);
    EXPECT_EQ(partnership, static_cast<UINT>(BST_CHECKED));
    // Shift+Tab leaves the radio group as a whole instead of stepping back to 1005.
    EXPECT_EQ(afterShiftTab, 1003);
}

// The failure value differs from IDOK and IDCANCEL, so a caller can tell a dialog that never
// opened from one the user closed.
TEST_F(Dialogs, AMissingTemplateGivesMinusOne) {
    CDialog dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(Dialogs, ModelessDialogsLiveUntilDestroyed) {
    CDetailsDlg dlg;
    // Create returns while the dialog stays open, so the test can inspect it directly and needs no
    // script.
    ASSERT_TRUE(dlg.Create(300));
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd)); // the template does not ask to be shown
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(DialogDriver::Text(1001), "Acme");
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1001);
    RECT r;
    GetWindowRect(GetDlgItem(dlg.m_hWnd, 1001), &r);
    // In dialog units this is 140 wide (190 - 50). Once mapped to pixels it must be as wide as the
    // name field on the screen.
    RECT du{50, 7, 190, 19};
    dlg.MapDialogRect(&du);
    EXPECT_EQ(r.right - r.left, du.right - du.left);
    // The low word carries the id of the default button; the high word only says that there is
    // one.
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDOK);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(Dialogs, HelpShowsTheDialogsTopicThroughTheApplication) {
    CWinApp app("Test");
    CDialog dlg(164);
    DialogDriver::Script({
        [] { DialogDriver::Click("Help"); },
        [] { DialogDriver::Key(VK_ESCAPE); },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The topic number is the template's id added to HID_BASE_RESOURCE. The Escape step shows that
    // the dialog is still open after Help.
    EXPECT_EQ(app.m_dwLastHelpData, HID_BASE_RESOURCE + 164);
    EXPECT_EQ(app.m_nLastHelpCommand, static_cast<UINT>(HELP_CONTEXT));
}

// An application whose message filter turns F2 in a dialog into another
// dialog, as a shortcut key over a form in a preview opens the note dialog.
struct DialogOnF2App : CWinApp {
    DialogOnF2App() : CWinApp("Test") {}
    int opened = 0;
    BOOL ProcessMessageFilter(int code, LPMSG msg) override {
        const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
        if (code != MSGF_DIALOGBOX || !keyDown || msg->wParam != VK_F2)
            return CWinApp::ProcessMessageFilter(code, msg);
        // A second dialog on the same key press would open the next one, and
        // so on until the stack runs out: stop at two.
        if (++opened < 3) {
            CDialog inner(164);
            inner.DoModal();
        }
        // TRUE tells the dialog's loop that the message is used up, so it is not passed on to the
        // dialog.
        return TRUE;
    }
};

// The key a message filter takes in a dialog's loop has left the queue, so
// the dialog it opens runs its loop on the keys that follow, not on it again.
TEST_F(Dialogs, AKeyTheFilterTurnsIntoADialogReachesThatDialogsLoopNoMore) {
    DialogOnF2App app;
    ASSERT_TRUE(app.InitApplication());
    std::string innerCaption;
    DialogDriver::Script({
        [] { DialogDriver::Key(VK_F2); },
        [&] {
            char text[64] = {};
            ::GetWindowText(DialogDriver::Active(), text, sizeof text);
            innerCaption = text;
            DialogDriver::Key(VK_ESCAPE);
        },
        [] { DialogDriver::Key(VK_ESCAPE); },
    });
    CDialog outer(300);
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    // Were the F2 still queued, the inner dialog's loop would filter it again and the count would
    // go above 1.
    EXPECT_EQ(app.opened, 1);
    // The caption shows that the second step ran against the inner dialog, so the first Escape
    // closed that one and the second closed the outer.
    EXPECT_EQ(innerCaption, "Select Internet Browser");
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
}

// A centred dialog sits over its owner, or the work area without one, and
// never off the screen however close to an edge its owner is.
TEST_F(Dialogs, CentredDialogsStayOnTheWorkArea) {
    RECT work{0, 0, 400, 270};
    SystemParametersInfo(SPI_SETWORKAREA, 0, &work, 0);
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
    t.cx = 100;
    t.cy = 60;
    struct Case {
        const char* what;
        RECT owner; // empty: no owner
        bool centredOnOwner;
    };
    // The owner in the middle has its centre at (170, 130), which leaves room all round. The other
    // two have theirs at (480, 370) and (-100, -70), outside the 400 by 270 work area, so plain
    // centring would put the dialog off the screen.
    const Case cases[] = {
        {"no owner", {0, 0, 0, 0}, false},
        {"owner in the middle", {40, 30, 300, 230}, true},
        {"owner hanging off the bottom right", {330, 220, 630, 520}, false},
        {"owner hanging off the top left", {-250, -200, 50, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = nullptr;
        if (c.owner.right > c.owner.left)
            owner = wtest::Make("owner", "Log", WS_POPUP | WS_VISIBLE, c.owner.left, c.owner.top,
                                c.owner.right - c.owner.left, c.owner.bottom - c.owner.top);
        CDialog dlg;
        ASSERT_TRUE(dlg.CreateIndirect(t, owner ? CWnd::FromHandle(owner) : nullptr));
        RECT r;
        ::GetWindowRect(dlg.m_hWnd, &r);
        EXPECT_GE(r.left, work.left);
        EXPECT_GE(r.top, work.top);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
        // For an owner hanging over an edge only the four bounds above are checked, since the
        // dialog has to move away from the owner's centre.
        if (c.centredOnOwner || !owner) {
            RECT around = owner ? c.owner : work;
            // One pixel of slack covers the rounding when an odd sum is halved.
            EXPECT_NEAR((r.left + r.right) / 2, (around.left + around.right) / 2, 1);
            EXPECT_NEAR((r.top + r.bottom) / 2, (around.top + around.bottom) / 2, 1);
        }
        // The dialog goes first, because destroying an owner window also destroys the windows it
        // owns.
        dlg.DestroyWindow();
        if (owner)
            ::DestroyWindow(owner);
    }
}

// A dialog placed by its template counts from its owner's client area, so
// it opens below the owner's caption and menu (DS_ABSALIGN counts from the
// screen), and its own client area keeps the template's size inside the
// modal frame.
TEST_F(Dialogs, PlacedDialogsCountFromTheOwnersClientArea) {
    HWND owner = wtest::Make("owner", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 400, 300);
    POINT client{0, 0};
    ::ClientToScreen(owner, &client);
    // The client origin must differ from the window's own corner; otherwise a dialog counted from
    // that corner would pass as well.
    ASSERT_GT(client.y, 40); // below the owner's caption
    for (const DWORD absolute : {DWORD{0}, static_cast<DWORD>(DS_ABSALIGN)}) {
        SCOPED_TRACE(absolute ? "DS_ABSALIGN" : "placed");
        platform::DialogTemplate t;
        t.style = WS_POPUP | DS_MODALFRAME | absolute;
        t.cx = 100;
        t.cy = 60;
        CDialog dlg;
        ASSERT_TRUE(dlg.CreateIndirect(t, CWnd::FromHandle(owner)));
        POINT corner{0, 0};
        ::ClientToScreen(dlg.m_hWnd, &corner);
        // The template's x and y are left unset and taken as 0, so the dialog should land exactly
        // on the origin it counts from: the screen's with DS_ABSALIGN, the owner's client area
        // without.
        const POINT from = absolute ? POINT{0, 0} : client;
        // It is the dialog's client corner that is compared, so its modal frame lies outside this
        // point.
        EXPECT_EQ(corner.x, from.x);
        EXPECT_EQ(corner.y, from.y);
        RECT inside;
        ::GetClientRect(dlg.m_hWnd, &inside);
        // Converts the template's 100 by 60 dialog units to pixels with the base units for this
        // template. The client area must match that size, with the frame added around it.
        const RECT mapped = platform::DialogUnits::Map(RECT{0, 0, t.cx, t.cy},
                                                       platform::DialogManager::BaseUnitsFor(t));
        EXPECT_EQ(inside.right, mapped.right);
        EXPECT_EQ(inside.bottom, mapped.bottom);
        dlg.DestroyWindow();
    }
    ::DestroyWindow(owner);
}

} // namespace c_dialog_test
