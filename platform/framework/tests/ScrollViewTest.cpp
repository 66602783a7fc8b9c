/*
 * Checks a scrolling view inside a real frame on the simulated desktop: when its bars show, how
 * far it scrolls and how its sizes become pixels. Each test starts from the fixture's laid-out
 * view, sets a document size, then reads styles, positions or screen pixels. Drawing needs the
 * message queue pumped before a pixel is read.
 */
#include <gtest/gtest.h>

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CScrollView.h"
#include "platform/gdi/CDC.h"
#include "platform/window/Desktop.h"

namespace scroll_view_test {

using platform::Desktop;

// Paints a red mark at a fixed place of the document.
class CMarkView : public CScrollView {
public:
    void OnDraw(CDC* pDC) override {
        CRect mark(100, 500, 120, 520);
        pDC->FillSolidRect(&mark, RGB(255, 0, 0));
    }
};

struct ScrollViewFixture : ::testing::Test {
    CFrameWnd* frame = nullptr;
    CMarkView* view = nullptr;
    void SetUp() override {
        Desktop::Reset(800, 600);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 420, 340)));
        view = new CMarkView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame,
                                 0xE900));
        // The view is created with an empty rectangle and gets its size from this layout, so it
        // must run before a test measures the client area.
        frame->RecalcLayout();
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        // Destroying the frame takes the child view with it, so neither pointer is deleted here.
        frame->DestroyWindow();
        Desktop::Reset();
    }
    bool Bar(DWORD style) const { return (view->GetStyle() & style) != 0; }
};

TEST_F(ScrollViewFixture, BarsAppearOnlyWhereTheDocumentDoesNotFit) {
    CRect client;
    view->GetClientRect(&client);
    view->SetScrollSizes(MM_TEXT, CSize(client.Width() + 200, client.Height() - 40));
    EXPECT_TRUE(Bar(WS_HSCROLL));
    EXPECT_FALSE(Bar(WS_VSCROLL)) << "the horizontal bar leaves room enough";
    // The client was measured without bars, so this size fits only if the room taken by the
    // horizontal bar still showing is counted as free.
    view->SetScrollSizes(MM_TEXT, CSize(client.Width() - 5, client.Height() - 5));
    EXPECT_FALSE(Bar(WS_HSCROLL));
    EXPECT_FALSE(Bar(WS_VSCROLL));
    view->SetScrollSizes(MM_TEXT, CSize(1000, 2000));
    EXPECT_TRUE(Bar(WS_HSCROLL));
    EXPECT_TRUE(Bar(WS_VSCROLL));
}

TEST_F(ScrollViewFixture, ScrollingMovesTheDrawingAndStaysInRange) {
    view->SetScrollSizes(MM_TEXT, CSize(1000, 2000));
    view->ScrollToPosition(CPoint(95, 495));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(95, 495));
    Desktop::PumpUntilIdle();
    // The mark at (100, 500) less the scroll position (95, 495) covers client pixels 5 to 24 both
    // ways, so (10, 10) lies inside it.
    POINT at = Desktop::ScreenPoint(view->m_hWnd, 10, 10);
    EXPECT_EQ(Desktop::Pixel(at.x, at.y), RGB(255, 0, 0));

    // A line is a tenth of a page, a page a tenth of the whole.
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // 2000 high gives a page of 200 and a line of 20: 495 + 20 = 515.
    EXPECT_EQ(view->GetScrollPosition().y, 515);
    view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(view->GetScrollPosition().y, 2000 - client.Height());
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 2000 - client.Height());
    view->SendMessage(WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(view->GetScrollPosition().x, 0);
    // Shrinking the document brings the position back into it.
    view->SetScrollSizes(MM_TEXT, CSize(1000, client.Height() + 50));
    EXPECT_LE(view->GetScrollPosition().y, 50 + ::GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(ScrollViewFixture, SizesInOtherMappingModesBecomePixels) {
    view->SetScrollSizes(MM_LOENGLISH, CSize(1000, 1000)); // ten inches
    int mode = 0;
    SIZE total, page, line;
    view->GetDeviceScrollSizes(mode, total, page, line);
    CDC screen;
    screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(mode, MM_LOENGLISH);
    EXPECT_EQ(total.cx, screen.GetDeviceCaps(LOGPIXELSX) * 10);
    EXPECT_EQ(page.cy, total.cy / 10);
    EXPECT_EQ(line.cy, page.cy / 10);
}

} // namespace scroll_view_test
