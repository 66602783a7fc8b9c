/*
 * Puts a frame window with a tool bar, a status bar and one child pane on the simulated desktop
 * and drives it by mouse, keyboard and clock. The fixture builds the window afresh for each test
 * and freezes the clock, so that tips appear only as a test advances time. The frame's command
 * handlers raise counters, and the tests compare these with button styles, rectangles and pane
 * texts. Input is queued, so the tests pump the desktop before they read a result, and the greying
 * tests send the idle update message themselves.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CToolBar.h"
#include "platform/window/Desktop.h"

const QOR_RESOURCE_TABLE* TestProgramResources();

namespace control_bar_test {

using platform::Desktop;

// New has a command handler and no update handler, so its button is enabled by default. Save
// follows canSave, which starts out FALSE.
class CBarFrame : public CFrameWnd {
public:
    int news = 0, saves = 0;
    BOOL canSave = FALSE;
    CToolBar toolBar;
    CStatusBar statusBar;
    void OnNew() { ++news; }
    void OnSave() { ++saves; }
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(canSave); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
ON_COMMAND(ID_FILE_NEW, OnNew)
ON_COMMAND(ID_FILE_SAVE, OnSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

struct Bars : ::testing::Test {
    CBarFrame* frame = nullptr;
    HWND pane = nullptr;
    void SetUp() override {
        platform::RegisterProgramResources(TestProgramResources());
        Desktop::Reset(800, 600);
        // The third field of SYSTEMTIME is the weekday and the fourth the day of the month, so the
        // 9 is the hour.
        SYSTEMTIME t{2026, 12, 6, 12, 9, 0, 0, 0};
        platform::Clock::Freeze(t);
        frame = new CBarFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 500, 400)));
        // The id makes this child the view: the layout gives the pane with AFX_IDW_PANE_FIRST
        // whatever room the bars leave. Its size of 1 by 1 therefore does not matter.
        pane = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, frame->m_hWnd,
                              reinterpret_cast<HMENU>(AFX_IDW_PANE_FIRST), nullptr, nullptr);
        ASSERT_TRUE(frame->toolBar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS |
                                                     CBRS_FLYBY));
        const UINT buttons[] = {ID_FILE_NEW, ID_SEPARATOR, ID_FILE_SAVE};
        // The separator takes an index of its own: New is 0, the separator 1 and Save 2.
        frame->toolBar.SetButtons(buttons, 3);
        ASSERT_TRUE(frame->statusBar.Create(frame));
        const UINT indicators[] = {ID_SEPARATOR};
        frame->statusBar.SetIndicators(indicators, 1);
        // The bars came after the frame's creation, so the layout must run again before positions
        // mean anything.
        frame->RecalcLayout();
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        frame->DestroyWindow();
        Desktop::Reset();
        platform::Clock::Unfreeze();
    }
    // Maps a command id to its index, then to the button's rectangle in the bar, and last to a
    // screen point, since the simulated mouse works in screen coordinates.
    POINT ButtonPoint(UINT id) const {
        CRect r;
        frame->toolBar.GetItemRect(frame->toolBar.CommandToIndex(id), &r);
        return Desktop::ScreenPoint(frame->toolBar.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    }
};

TEST_F(Bars, TheFrameStacksBarsAroundItsView) {
    CRect client, tool, status, view;
    frame->GetClientRect(&client);
    frame->toolBar.GetWindowRect(&tool);
    frame->statusBar.GetWindowRect(&status);
    // Both bars are brought into the frame's client coordinates, those of GetClientRect and
    // GetPaneRect, so that the edges can be compared.
    frame->ScreenToClient(&tool);
    frame->ScreenToClient(&status);
    view = frame->GetPaneRect();
    EXPECT_EQ(tool.top, 0);
    EXPECT_EQ(tool.Width(), client.Width());
    EXPECT_EQ(view.top, tool.bottom);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(status.bottom, client.bottom);
    // A hidden bar gives its room back.
    frame->statusBar.ShowWindow(SW_HIDE);
    frame->RecalcLayout();
    EXPECT_EQ(frame->GetPaneRect().bottom, client.bottom);
}

TEST_F(Bars, ButtonsFollowUpdateHandlersAndSendTheirCommands) {
    CToolBar& bar = frame->toolBar;
    // TRUE asks for items without a handler to be disabled as well.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(bar.GetButtonStyle(bar.CommandToIndex(ID_FILE_NEW)) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(ID_FILE_SAVE)) & TBBS_DISABLED);
    EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));

    POINT save = ButtonPoint(ID_FILE_SAVE);
    Desktop::Click(save.x, save.y);
    POINT make = ButtonPoint(ID_FILE_NEW);
    Desktop::Click(make.x, make.y);
    Desktop::PumpUntilIdle();
    // The click on the greyed Save button was swallowed, while New got through.
    EXPECT_EQ(frame->saves, 0);
    EXPECT_EQ(frame->news, 1);

    frame->canSave = TRUE;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // The point taken earlier still holds, as the bar has not moved; only the button's state has
    // changed.
    Desktop::Click(save.x, save.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(frame->saves, 1);

    // Released away from the button: no command.
    Desktop::ButtonDown(make.x, make.y);
    Desktop::ButtonUp(make.x, make.y + 200);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(frame->news, 1);
}

// Controls placed on a bar: a button with no handler is greyed as a bar
// button is, but a field takes typing, not commands, and stays usable.
TEST_F(Bars, ABarGreysHandlerlessButtonsButNotItsFields) {
    CToolBar& bar = frame->toolBar;
    auto child = [&](const char* cls, int x, int id) {
        // For a child window the menu argument carries the control id.
        return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE, x, 2, 60, 18, bar.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    };
    HWND field = child("Edit", 120, 1200);
    HWND button = child("Button", 190, 1201);
    HWND label = child("Static", 260, 1202);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(IsWindowEnabled(field));
    EXPECT_FALSE(IsWindowEnabled(button));
    EXPECT_TRUE(IsWindowEnabled(label));

    POINT p = Desktop::ScreenPoint(field, 5, 5);
    Desktop::Click(p.x, p.y);
    Desktop::Type("12");
    Desktop::PumpUntilIdle();
    char text[16] = {};
    GetWindowText(field, text, sizeof text);
    EXPECT_STREQ(text, "12");
}

TEST_F(Bars, RestingOnAButtonShowsItsPromptAndThenItsTip) {
    POINT make = ButtonPoint(ID_FILE_NEW);
    Desktop::MoveMouse(make.x, make.y);
    Desktop::PumpUntilIdle();
    EXPECT_STREQ(frame->statusBar.GetPaneText(0), "Create a new document");
    EXPECT_STREQ(frame->toolBar.GetShownTip(), "");
    // The tip is absent after 400 and present after 600 in all, so its delay lies between the two.
    // The prompt in the status bar does not wait.
    Desktop::Advance(400);
    EXPECT_STREQ(frame->toolBar.GetShownTip(), "");
    Desktop::Advance(200);
    EXPECT_STREQ(frame->toolBar.GetShownTip(), "New");
    // Leaving the bar takes both away.
    Desktop::MoveMouse(make.x, make.y + 150);
    Desktop::PumpUntilIdle();
    EXPECT_STREQ(frame->toolBar.GetShownTip(), "");
    EXPECT_STREQ(frame->statusBar.GetPaneText(0), "Ready");
}

} // namespace control_bar_test
