// A small window with children that paint, take clicks, keys and timers,
// driven headless end to end; its screenshot is kept for a look.
#include "WindowTestUtil.h"

#include <filesystem>

#include "platform/CPaintDC.h"
#include "platform/CWnd.h"

using platform::Desktop;

namespace {

// Counts clicks and shows one red square per click.
class CClickPad : public CWnd {
public:
    int clicks = 0;

protected:
    void OnLButtonDown(UINT, CPoint) override {
        ++clicks;
        Invalidate();
    }
    void OnPaint() override {
        CPaintDC dc(this);
        // Squares are 10 wide and start 12 apart, so the first covers x 4 to 13 and the second x
        // 16 to 25.
        for (int i = 0; i < clicks; ++i)
            dc.FillSolidRect(4 + i * 12, 4, 10, 10, RGB(200, 0, 0));
    }
};

// Takes the focus on a click and shows what is typed into it.
class CTypePad : public CWnd {
public:
    CString text;

protected:
    void OnLButtonDown(UINT, CPoint) override { SetFocus(); }
    void OnChar(UINT c, UINT, UINT) override {
        if (c == '\b') {
            // Backspace on an empty text leaves it empty.
            if (!text.IsEmpty())
                text = text.Left(text.GetLength() - 1);
        } else if (c >= ' ') {
            // Control characters other than backspace, such as Enter, fail the test above and add
            // nothing.
            text += static_cast<char>(c);
        }
        Invalidate();
    }
    void OnPaint() override {
        CPaintDC dc(this);
        // Only the glyphs are drawn, so the window's own background stays visible between them.
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(4, 4, text);
    }
};

// A bar that grows by one step on every tick of its timer.
class CTicker : public CWnd {
public:
    int ticks = 0;

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        // One tick per 100 ms, running from the window's creation on.
        SetTimer(1, 100);
        return CWnd::OnCreate(cs);
    }
    void OnTimer(UINT_PTR) override {
        ++ticks;
        // The old picture need not be erased: the bar only grows, and each paint covers the
        // previous bar completely.
        Invalidate(FALSE);
    }
    void OnPaint() override {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(0, 0, ticks * 10, r.Height(), RGB(0, 128, 0));
    }
};

class CDemoFrame : public CWnd {
public:
    CClickPad pad;
    CTypePad typing;
    CTicker ticker;

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        // Returning -1 from OnCreate makes the creation of the frame fail, so a child that could
        // not be made shows up in the test as a failed CreateEx.
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        // A class brush may be a system colour's index plus one, cast to a brush handle; the one
        // is added so that index 0 differs from no brush.
        LPCTSTR white = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        DWORD child = WS_CHILD | WS_VISIBLE | WS_BORDER;
        // The last arguments are the control ids; the test looks the typing pad up by its id, 2.
        if (!pad.Create(white, "pad", child, CRect(10, 10, 170, 60), this, 1) ||
            !typing.Create(white, "typing", child, CRect(10, 70, 330, 100), this, 2) ||
            !ticker.Create(white, "ticker", child, CRect(10, 110, 330, 130), this, 3))
            return -1;
        return 0;
    }
};

using DemoWindow = wtest::WindowTest;

TEST_F(DemoWindow, ChildrenPaintTakeClicksKeysAndTimersAndTheScreenIsSaved) {
    CDemoFrame frame;
    LPCTSTR face = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // WS_CLIPCHILDREN keeps the frame's background from being painted over the children.
    ASSERT_TRUE(frame.CreateEx(0, face, "QOR window demo",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 360, 200,
                               nullptr, nullptr));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::FindByText("QOR window demo"), frame.m_hWnd);
    EXPECT_EQ(Desktop::FindById(frame.m_hWnd, 2), frame.typing.m_hWnd);
    // The registered name depends on style, cursor and brush, so the frame's class differs from
    // the one its children share and the search finds the frame.
    HWND byClass = Desktop::FindByClass(face);
    EXPECT_EQ(byClass, frame.m_hWnd);

    POINT pad = Desktop::ScreenPoint(frame.pad.m_hWnd, 5, 5);
    Desktop::Click(pad.x, pad.y);
    // The pads' class has CS_DBLCLKS, and a second click on the same spot could arrive as a double
    // click, which OnLButtonDown would not count. This one lands 30 pixels away.
    Desktop::Click(pad.x + 30, pad.y);
    POINT typing = Desktop::ScreenPoint(frame.typing.m_hWnd, 50, 10);
    // The click gives the pad the focus, which the typing below needs to reach it.
    Desktop::Click(typing.x, typing.y);
    Desktop::Type("Hellp");
    Desktop::Key(VK_BACK);
    Desktop::Type("o!");
    // 300 ms at one tick per 100 ms make three ticks, so the bar is 30 pixels wide.
    Desktop::Advance(300);

    EXPECT_EQ(frame.pad.clicks, 2);
    EXPECT_EQ(CWnd::GetFocus(), &frame.typing);
    EXPECT_STREQ(frame.typing.text, "Hello!");
    EXPECT_EQ(frame.ticker.ticks, 3);
    // Two red squares, the bar three steps long, the frame's face around.
    POINT sq = Desktop::ScreenPoint(frame.pad.m_hWnd, 4 + 12 + 5, 8);
    // x is 21, inside the second square (16 to 25).
    EXPECT_EQ(Desktop::Pixel(sq.x, sq.y), RGB(200, 0, 0));
    POINT none = Desktop::ScreenPoint(frame.pad.m_hWnd, 4 + 24 + 5, 8);
    // x is 33, where a third square (28 to 37) would be.
    EXPECT_EQ(Desktop::Pixel(none.x, none.y), GetSysColor(COLOR_WINDOW));
    POINT bar = Desktop::ScreenPoint(frame.ticker.m_hWnd, 29, 5);
    // 29 is the last column of the bar, and 31 below is already past it.
    EXPECT_EQ(Desktop::Pixel(bar.x, bar.y), RGB(0, 128, 0));
    POINT past = Desktop::ScreenPoint(frame.ticker.m_hWnd, 31, 5);
    EXPECT_EQ(Desktop::Pixel(past.x, past.y), GetSysColor(COLOR_WINDOW));
    // The first child starts at 10, 10, so this point shows the frame itself.
    POINT face1 = Desktop::ScreenPoint(frame.m_hWnd, 5, 5);
    EXPECT_EQ(Desktop::Pixel(face1.x, face1.y), GetSysColor(COLOR_BTNFACE));
    // Some text was drawn in the typing pad (dark pixels on white).
    int dark = 0;
    POINT t0 = Desktop::ScreenPoint(frame.typing.m_hWnd, 0, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            dark += GetRValue(Desktop::Pixel(t0.x + x, t0.y + y)) < 100;
    // The bound is loose so that the exact shape of the glyphs does not matter.
    EXPECT_GT(dark, 20);

    std::filesystem::path shot =
        std::filesystem::path(::testing::TempDir()) / "qor-demo-window.png";
    ASSERT_TRUE(Desktop::SaveScreenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

} // namespace
