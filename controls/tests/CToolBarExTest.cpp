#include <string>
#include <vector>

#include "controls/CFrameWndEx.h"
#include "controls/CToolBarEx.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/core/Clock.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CEdit.h"
#include "platform/gdi/CDC.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;

namespace c_tool_bar_ex_test {

constexpr UINT kOpen = 32771, kSave = 32772, kPlain = 32773, kField = 1200, kNote = 1201,
               kHelp = 1202;

// The frame keeps every message string it is asked to show.
class Frame : public CFrameWndEx {
public:
    std::vector<UINT> strings;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETMESSAGESTRING)
            strings.push_back(static_cast<UINT>(wParam));
        return CFrameWndEx::WindowProc(message, wParam, lParam);
    }
};

// A picture button as the form bar has them: it takes the mouse capture
// while the mouse is over it and lets it go when the mouse leaves.
class CaptureChild : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEMOVE) {
            CRect client;
            GetClientRect(&client);
            if (client.PtInRect(CPoint(lParam))) {
                if (::GetCapture() != m_hWnd)
                    SetCapture();
            } else if (::GetCapture() == m_hWnd) {
                ::ReleaseCapture();
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct ToolBar : ctltest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        pictures.AddRaw("#6", "#32771", "Open a business file\nOpen");
        pictures.AddRaw("#6", "#32772", "Save the business file\nSave");
        pictures.AddRaw("#6", "#32773", "Plain words");
        pictures.AddRaw("#6", "#1200", "Type a form number\nForm number");
        pictures.AddRaw("#6", "#1201", "Write a note\nWrite Note");
        pictures.AddRaw("#6", "#1202", "Help on the form\nHelp");
        pictures.Register();
        frame = new Frame;
        ASSERT_TRUE(frame->Create(nullptr, "Tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 380, 260)));
        ::SetActiveWindow(frame->m_hWnd);
        bar = std::make_unique<CToolBarEx>();
        ASSERT_TRUE(bar->Create(frame));
        const UINT ids[] = {kOpen, ID_SEPARATOR, kSave, kPlain};
        bar->SetButtons(ids, 4);
        field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(150, 2, 220, 20), bar.get(), kField);
        note.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(230, 2, 260, 20),
                      bar.get(), kNote);
        help.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(260, 2, 290, 20),
                      bar.get(), kHelp);
        frame->RecalcLayout();
        Desktop::PumpUntilIdle();
        frame->strings.clear();
    }
    void TearDown() override {
        note.DestroyWindow();
        help.DestroyWindow();
        field.DestroyWindow();
        bar.reset();
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        ControlTest::TearDown();
    }
    CPoint ButtonCentre(int index) const {
        CRect r;
        bar->GetItemRect(index, &r);
        bar->ClientToScreen(&r);
        return r.CenterPoint();
    }
    void MoveTo(CPoint p) {
        Desktop::MoveMouse(p.x, p.y);
        Desktop::PumpUntilIdle();
    }
    void Wait(int ms) {
        Desktop::Advance(static_cast<uint64_t>(ms));
        Desktop::PumpUntilIdle();
    }
    bool BubbleShows() const { return CToolBarEx::GetBubble()->IsWindowVisible(); }
    CString BubbleText() const {
        CString text;
        CToolBarEx::GetBubble()->GetWindowText(text);
        return text;
    }

    Frame* frame = nullptr;
    std::unique_ptr<CToolBarEx> bar;
    CPoint Centre(const CWnd& child) const {
        CRect r;
        child.GetWindowRect(&r);
        return r.CenterPoint();
    }

    CEdit field;
    CaptureChild note, help;
};

TEST(ToolBarTip, TheTipIsThePartAfterTheNewline) {
    EXPECT_EQ(CToolBarEx::TipOf("Open a business file\nOpen"), "Open");
    EXPECT_EQ(CToolBarEx::TipOf("Plain words"), "Plain words");
    EXPECT_EQ(CToolBarEx::TipOf("Prompt\n"), "");
}

TEST_F(ToolBar, TheFirstBubbleWaitsASecondTheNextComesAtOnce) {
    ASSERT_TRUE(CToolBarEx::HasKeyboardHook());
    // The bubble settles for 100 ms by polling the tick count: on the test
    // clock that wait ends too, the clock moved on by it.
    const DWORD before = ::GetTickCount();
    MoveTo(ButtonCentre(0));
    EXPECT_GE(::GetTickCount() - before, CBubble::kSettle);
    EXPECT_TRUE(CToolBarEx::IsTracking());
    EXPECT_FALSE(BubbleShows());
    Wait(999);
    EXPECT_FALSE(BubbleShows());
    Wait(1);
    ASSERT_TRUE(BubbleShows());
    EXPECT_EQ(BubbleText(), "Open");
    EXPECT_EQ(frame->strings, (std::vector<UINT>{kOpen}));
    EXPECT_EQ(frame->GetMessageText(), "Open a business file");
    EXPECT_EQ(frame->GetLastMessageId(), kOpen);

    MoveTo(ButtonCentre(2));
    EXPECT_TRUE(BubbleShows());
    EXPECT_EQ(BubbleText(), "Save");
    EXPECT_EQ(frame->GetMessageText(), "Save the business file");

    // A string without a newline shows whole.
    MoveTo(ButtonCentre(3));
    EXPECT_EQ(BubbleText(), "Plain words");

    // A key ends it all; the next bubble waits again.
    Desktop::Key(VK_SHIFT);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(BubbleShows());
    EXPECT_FALSE(CToolBarEx::IsTracking());
    EXPECT_EQ(frame->strings.back(), static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
    MoveTo(ButtonCentre(0));
    Wait(500);
    EXPECT_FALSE(BubbleShows());
    Wait(500);
    EXPECT_TRUE(BubbleShows());
}

TEST_F(ToolBar, LeavingTheBarHidesTheBubble) {
    MoveTo(ButtonCentre(0));
    Wait(1000);
    ASSERT_TRUE(BubbleShows());
    MoveTo(CPoint(200, 200));
    EXPECT_FALSE(BubbleShows());
    EXPECT_FALSE(CToolBarEx::IsTracking());
    EXPECT_EQ(CToolBarEx::GetLastHit(), -1);
    MoveTo(ButtonCentre(2));
    EXPECT_FALSE(BubbleShows());
    Wait(1000);
    EXPECT_TRUE(BubbleShows());
}

TEST_F(ToolBar, AChildControlHasItsBubbleUnderIt) {
    CRect fieldRect;
    field.GetWindowRect(&fieldRect);
    MoveTo(fieldRect.CenterPoint());
    EXPECT_EQ(CToolBarEx::GetChildId(), static_cast<int>(kField));
    Wait(1000);
    ASSERT_TRUE(BubbleShows());
    EXPECT_EQ(BubbleText(), "Form number");
    CRect bubble;
    CToolBarEx::GetBubble()->GetWindowRect(&bubble);
    EXPECT_EQ(bubble.top, fieldRect.bottom);
    EXPECT_NEAR(bubble.CenterPoint().x, fieldRect.CenterPoint().x, 1);
    // Another part of the bar hides it again.
    MoveTo(ButtonCentre(1));
    EXPECT_FALSE(BubbleShows());
    EXPECT_EQ(CToolBarEx::GetChildId(), -1);
}

TEST_F(ToolBar, TheLastBarTakesHookAndBubbleWithIt) {
    EXPECT_EQ(CToolBarEx::GetLiveCount(), 1);
    {
        CToolBarEx second;
        EXPECT_EQ(CToolBarEx::GetLiveCount(), 2);
    }
    EXPECT_TRUE(CToolBarEx::HasKeyboardHook());
    EXPECT_NE(CToolBarEx::GetBubble()->m_hWnd, nullptr);
    field.DestroyWindow();
    bar.reset();
    EXPECT_EQ(CToolBarEx::GetLiveCount(), 0);
    EXPECT_FALSE(CToolBarEx::HasKeyboardHook());
    EXPECT_EQ(CToolBarEx::GetBubble()->m_hWnd, nullptr);
}

TEST_F(ToolBar, ChildrenThatHoldTheCaptureStillHaveTheBubbleFollowTheMouse) {
    // Rest on Write Note (which takes the capture), then move: each time the
    // move goes to Write Note, and the bubble follows the mouse all the same.
    auto restOnNote = [&] {
        MoveTo(CPoint(200, 200));
        MoveTo(Centre(note));
        Wait(1000);
        ASSERT_TRUE(BubbleShows());
        EXPECT_EQ(BubbleText(), "Write Note");
        ASSERT_EQ(::GetCapture(), note.m_hWnd);
    };

    // The next child's tip comes at once.
    restOnNote();
    MoveTo(Centre(help));
    EXPECT_TRUE(BubbleShows());
    EXPECT_EQ(BubbleText(), "Help");
    EXPECT_EQ(CToolBarEx::GetChildId(), static_cast<int>(kHelp));
    // A move the bar's capture takes reaches the child under the mouse.
    MoveTo(Centre(help) + CPoint(1, 0));
    EXPECT_EQ(::GetCapture(), help.m_hWnd);
    EXPECT_EQ(BubbleText(), "Help");

    // The bar's own button has its own tip.
    restOnNote();
    MoveTo(ButtonCentre(0));
    EXPECT_TRUE(BubbleShows());
    EXPECT_EQ(BubbleText(), "Open");

    // Off the bar onto the window below: gone, and the next one waits again.
    restOnNote();
    MoveTo(CPoint(200, 200));
    EXPECT_FALSE(BubbleShows());
    EXPECT_FALSE(CToolBarEx::IsTracking());
    MoveTo(Centre(help));
    EXPECT_FALSE(BubbleShows());
    Wait(1000);
    EXPECT_TRUE(BubbleShows());

    // A click ends it.
    restOnNote();
    const CPoint at = Centre(note);
    Desktop::Click(at.x, at.y);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(BubbleShows());
    EXPECT_FALSE(CToolBarEx::IsTracking());
}

} // namespace c_tool_bar_ex_test
