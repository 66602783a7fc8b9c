// The page window on the test desktop: Tab through links and out to the
// parent, scrolling a link into view, following links by key and click
// (purple first, then the navigator or the parent), the scroll bar, the
// position report to a page view, and the pop-up note's modal loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CQORNavigator.h"
#include "app/testing/RecordingNavigatorHost.h"
#include "controls/tests/ControlsTestUtil.h"
#include "pages/CHTMLPopupWnd.h"
#include "pages/CHTMLView.h"
#include "pages/CHTMLWnd.h"
#include "pages/HTMLFontWord.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/SampleBitmaps.h"
#include "platform/core/CStringList.h"
#include "platform/core/Clock.h"
#include "platform/window/Desktop.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"

using platform::Desktop;

// A stand-in of the page view: the page window reports its scroll position
// only under a window of the page view's class, so a plain window answers
// as one.
class PageViewStandIn : public CWnd {
public:
    CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CHTMLView); }
};

namespace chtml_wnd_test {

// Shows every path it is asked for and remembers it.
struct RecordingHost : wtest::RecordingNavigatorHost {
    ViewKind GetViewKind(CWnd*) override { return VIEW_PAGE; }
    // Each request becomes one string, the file first and then the extra and anchor parts run
    // together, so a test can search host.shown for a page name such as P2.
    BOOL ShowHelpPage(const HelpPageRequest& r) override {
        return Show("page " + std::string(r.file) + " " + r.extra.str() + r.anchor.str());
    }
    void OpenInBrowser(LPCTSTR address) override { Show(std::string("browser ") + address); }
    void OpenCompanionDocument(LPCTSTR name) override { Show(std::string("companion ") + name); }
    BOOL OpenLetter(LPCTSTR name) override { return Show(std::string("letter ") + name); }
    BOOL ResolveFormName(LPCTSTR, WORD& form, BYTE& copy) override {
        form = 109;
        copy = 1;
        return TRUE;
    }
    WORD GetInterviewForm() override { return 0; }
    BOOL ChooseCopy(WORD, BYTE& copy, CopyChoice) override {
        copy = 1;
        return TRUE;
    }
};

// What the parent window was asked, in order of arrival, and the answer it gives to
// WM_HTML_LINKQUERY. Zero lets the page window follow the link; the click test sets 1 to take the
// link away from it.
struct ParentLog {
    std::vector<std::string> entries;
    LRESULT linkAnswer = 0;
};

// The window procedure is a plain function without access to the fixture, so the log is a static
// that both can reach. It outlives a test, which is why SetUp overwrites it with an empty one.
ParentLog& Parent() {
    static ParentLog log;
    return log;
}

// Logs the two messages the tests expect from the page window. WM_NEXTDLGCTL carries 0 for the
// next control and 1 for the previous one, and returns without moving the focus, so a test can go
// on pressing keys in the page window after a Tab has left it.
LRESULT ParentProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_HTML_LINKQUERY) {
        Parent().entries.push_back("linkquery");
        return Parent().linkAnswer;
    }
    if (m == WM_NEXTDLGCTL) {
        Parent().entries.push_back("nextdlgctl " + std::to_string(wp));
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

// Colours of eight 16 x 16 squares, four to a row over two rows. The index is y / 16 * 4 + x / 16,
// so pixel (20, 17) gets entry 4 + 1 = 5, RGB(250, 0, 0).
const std::vector<COLORREF> kSpin = {RGB(10, 10, 10),    RGB(200, 0, 0), RGB(128, 128, 128),
                                     RGB(0, 0, 200),     RGB(0, 150, 0), RGB(250, 0, 0),
                                     RGB(129, 129, 129), RGB(0, 0, 250)};

// Fixture that builds a main window, a logging parent in it, a navigator with a recording host and
// a help file with one note. A test then puts its own page window on top with Show or ShowTagTour.
// The desktop, the registry pointer and the clock are global, so TearDown has to put them back.
class PageWindow : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        Desktop::Reset(640, 480);
        SYSTEMTIME t{2024, 5, 0, 6, 9, 0, 0, 0};
        platform::Clock::Freeze(t, 10000);
        ctltest::Registry() = &registry;
        wtest::RegisterLogClass("PageMain", 0, nullptr, ctltest::MainProc);
        main = CreateWindowEx(0, "PageMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
        registry.SetMainWindow(main);
        pictures.Add("SPIN", ctltest::PackedDib(64, 32, kSpin,
                                                [](int x, int y) { return y / 16 * 4 + x / 16; }));
        pictures.Add("T_DOT", ctltest::PackedDib(10, 10, {RGB(255, 0, 255), RGB(0, 0, 200)},
                                                 [](int x, int y) { return (x + y) % 2; }));
        pictures.Register();
        Parent() = ParentLog();
        wtest::RegisterLogClass("PageParent", 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                                ParentProc);
        parent.Attach(CreateWindowEx(0, "PageParent", "", WS_CHILD | WS_VISIBLE, 20, 20, 500, 400,
                                     main, nullptr, nullptr, nullptr));
        nav.SetHost(&host);
        // Gives the navigator a current address for the scroll tests to compare with. The tests
        // count host.shown from zero after this, so the call must not show a page itself.
        nav.Navigate(nullptr, "/EXPHELP/TAGTOUR/@", TRUE);
        // The help file has to be on disk before Bind. Its NOTES page holds the section TIP, which
        // the pop-up tests address as /EXPHELP/NOTES/TIP.
        WriteOvl("QOREHELP.OVL",
                 {{"NOTES", "<HTML><BODY>page<POPUP NAME=TIP>A note of the test page, long "
                            "enough to take two lines.</POPUP></BODY></HTML>\r\n"}});
        Bind();
    }
    void TearDown() override {
        // The page window goes first, while its parent and the registry it was built with are
        // still there.
        wnd.reset();
        if (parent.m_hWnd)
            parent.DestroyWindow();
        parent.Detach();
        registry.RemoveAll();
        ctltest::Registry() = nullptr;
        // A handler left behind by a failed assertion would hold references to locals of a test
        // that has ended.
        Desktop::SetIdleHandler(nullptr);
        Desktop::Reset();
        platform::Clock::Unfreeze();
        PagesFixture::TearDown();
    }

    // The page window over `body`, 300 x 200 at (10, 10) of the parent.
    void Show(const std::string& body, CWnd* under = nullptr) {
        wnd = std::make_unique<CHTMLWnd>(library, registry);
        wnd->SetNavigator(&nav);
        CHTMLPage& page = wnd->GetPage();
        page.SetVisitedLinks(&visited);
        page.AppendLine("<HTML><BODY>");
        page.AppendLine(body.c_str());
        page.AppendLine("</BODY></HTML>");
        ASSERT_TRUE(wnd->Create(CRect(10, 10, 310, 210), under ? under : &parent, 100));
        Desktop::PumpUntilIdle();
    }
    // The sample's tag tour in a page window of 590 x 450 at (10, 10), with
    // the focus in it.
    void ShowTagTour(SampleBitmaps& bitmaps) {
        wnd = std::make_unique<CHTMLWnd>(bitmaps, registry);
        wnd->SetNavigator(&nav);
        wnd->GetPage().SetVisitedLinks(&visited);
        ASSERT_TRUE(wnd->GetPage().Load((Dir() + "TAGTOUR").c_str()));
        // Parent and main window now both start at (0, 0), so the page window's (10, 10) is also
        // its place on the screen. The pixel comparison in the last test relies on that.
        parent.MoveWindow(0, 0, 640, 480);
        ASSERT_TRUE(wnd->Create(CRect(10, 10, 600, 460), &parent, 100));
        Desktop::PumpUntilIdle();
        Focus();
    }
    static std::string Links(int n, const std::string& between = "") {
        std::string body;
        for (int i = 1; i <= n; ++i)
            body += "<A HREF=/EXPHELP/P" + std::to_string(i) + "/@>link " + std::to_string(i) +
                    "</A> " + between;
        return body;
    }
    static std::string Lines(int n) {
        std::string body;
        for (int i = 0; i < n; ++i)
            body += "line<BR>";
        return body;
    }
    void Focus() {
        wnd->SetFocus();
        Desktop::PumpUntilIdle();
    }
    // The pump runs until the key's messages are used up. When the key opens a modal note, the
    // note's whole life passes inside this call.
    void Press(UINT vk, int modifiers = Desktop::None) {
        Desktop::Key(vk, modifiers);
        Desktop::PumpUntilIdle();
    }

    CAnimTimer registry;
    ctltest::ProgramLibrary library;
    ctltest::Pictures pictures;
    HWND main = nullptr;
    CWnd parent;
    CQORNavigator nav;
    RecordingHost host;
    CStringList visited;
    std::unique_ptr<CHTMLWnd> wnd;
};

TEST_F(PageWindow, TabWalksTheLinksAndLeavesAtBothEnds) {
    Show(Links(3));
    Focus();
    EXPECT_EQ(wnd->GetLinkCount(), 3);
    // Taking the focus already selects link 1, so two Tabs are enough to reach link 3.
    EXPECT_EQ(wnd->GetFocusedLink(), 1);
    Press(VK_TAB);
    Press(VK_TAB);
    EXPECT_EQ(wnd->GetFocusedLink(), 3);
    CRect r;
    ASSERT_TRUE(wnd->GetPage().GetLinkRect(3, r));
    EXPECT_TRUE(wnd->GetPage().IsTextItemFocused(wnd->GetPage().GetLinkParts().back().textItem));
    Press(VK_TAB);
    // Comparing the whole log also shows that the first two Tabs stayed inside the page. The
    // parent does not move the focus, so link 3 remains the current one.
    EXPECT_EQ(Parent().entries, std::vector<std::string>{"nextdlgctl 0"});
    EXPECT_EQ(wnd->GetFocusedLink(), 3);
    Press(VK_TAB, Desktop::Shift);
    Press(VK_TAB, Desktop::Shift);
    EXPECT_EQ(wnd->GetFocusedLink(), 1);
    Press(VK_TAB, Desktop::Shift);
    EXPECT_EQ(Parent().entries.back(), "nextdlgctl 1");
    // Losing the focus clears the marks; the number stays.
    ::SetFocus(parent.m_hWnd);
    Desktop::PumpUntilIdle();
    for (const HTMLLinkPart& part : wnd->GetPage().GetLinkParts())
        EXPECT_EQ(part.flags, 0);
    EXPECT_EQ(wnd->GetFocusedLink(), 1);
}

TEST_F(PageWindow, APageWithoutLinksOrScrollingPassesTheFocusOn) {
    Show("nothing to reach");
    Focus();
    EXPECT_EQ(Parent().entries, std::vector<std::string>{"nextdlgctl 0"});
    EXPECT_FALSE(wnd->GetScrollBar().IsWindowVisible()) << "a short page hides its bar";
}

TEST_F(PageWindow, ALinkBelowTheViewScrollsIntoViewWithEightPixelsToSpare) {
    Show(Links(1) + "<BR>" + Lines(40) + Links(1));
    EXPECT_TRUE(wnd->GetScrollBar().IsWindowVisible());
    Focus();
    Press(VK_TAB);
    CRect r;
    ASSERT_TRUE(wnd->GetPage().GetLinkRect(2, r));
    // Link rectangles are in page coordinates. The lowest scroll position that shows the bottom
    // plus 8 pixels in the 200 pixel view is bottom - 200 + 8, so a bottom of 500 gives 308. The
    // link sits on the page's last line, so the range may end before that.
    EXPECT_EQ(wnd->GetScrollPos(),
              std::min(wnd->GetScrollMax(), static_cast<int>(r.bottom) - 200 + 8));
    EXPECT_EQ(wnd->GetScrollBar().GetPos(), wnd->GetScrollPos());
    Press(VK_TAB, Desktop::Shift);
    EXPECT_EQ(wnd->GetScrollPos(), 0);
    // Paging and lines move within the range.
    Press(VK_NEXT);
    // A page step is the view height less one line of 19 pixels, 200 - 19 = 181, which keeps one
    // old line in sight. The line up that follows leaves 162.
    EXPECT_EQ(wnd->GetScrollPos(), 200 - 19);
    Press(VK_UP);
    EXPECT_EQ(wnd->GetScrollPos(), 200 - 19 - 19);
    for (int i = 0; i < 20; ++i)
        Press(VK_NEXT);
    EXPECT_EQ(wnd->GetScrollPos(), wnd->GetScrollMax());
}

TEST_F(PageWindow, EnterFollowsALinkThatTurnsPurpleFirst) {
    Show(Links(2));
    Focus();
    Press(VK_TAB);
    BYTE colourAtNavigation = 0;
    // Runs at the moment the navigator asks the host for the page, which fixes the order: the
    // colour must have changed before that. textItem counts from 1, hence the - 1 for the index.
    host.onShow = [&] {
        const HTMLLinkPart& part = wnd->GetPage().GetLinkParts().back();
        colourAtNavigation =
            HTMLFontColor(wnd->GetPage().GetTextItems(FALSE).at(part.textItem - 1).fontWord);
    };
    Press(VK_RETURN);
    EXPECT_EQ(Parent().entries, std::vector<std::string>{"linkquery"});
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].find("P2"), std::string::npos) << host.shown[0];
    EXPECT_EQ(colourAtNavigation, HTML_COLOR_PURPLE);
    EXPECT_EQ(visited.GetTail(), "/EXPHELP/P2/@");
    EXPECT_EQ(nav.GetCurrentUrl(), "/EXPHELP/P2/@");
}

TEST_F(PageWindow, AClickFollowsALinkUnlessTheParentTakesIt) {
    Show(Links(2));
    CRect r;
    ASSERT_TRUE(wnd->GetPage().GetLinkRect(1, r));
    const CPoint at = r.CenterPoint();
    // A nonzero answer means the parent has dealt with the link, and the navigator must not see
    // it. The link still counts as focused.
    Parent().linkAnswer = 1;
    const POINT screen = Desktop::ScreenPoint(wnd->m_hWnd, at.x, at.y);
    Desktop::Click(screen.x, screen.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Parent().entries, std::vector<std::string>{"linkquery"});
    EXPECT_TRUE(host.shown.empty()) << "the parent took the link";
    EXPECT_EQ(wnd->GetFocusedLink(), 1);
    Parent().linkAnswer = 0;
    Desktop::Advance(2000); // not a double click
    Desktop::Click(screen.x, screen.y);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].find("P1"), std::string::npos);
}

TEST_F(PageWindow, ScrollingUnderAPageViewIsReportedToTheNavigator) {
    PageViewStandIn view;
    view.Attach(CreateWindowEx(0, "PageParent", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, main,
                               nullptr, nullptr, nullptr));
    Show(Lines(40), &view);
    Focus();
    Press(VK_DOWN);
    // One line down is 19 pixels, and the position becomes the part of the current address after
    // the @.
    EXPECT_EQ(wnd->GetScrollPos(), 19);
    EXPECT_EQ(nav.GetCurrentUrl(), "/EXPHELP/TAGTOUR/@19");
    wnd.reset();
    view.DestroyWindow();
    view.Detach();

    // Under any other parent nothing is reported.
    nav.Navigate(nullptr, "/EXPHELP/TAGTOUR/@", TRUE);
    Show(Lines(40));
    Focus();
    Press(VK_DOWN);
    EXPECT_EQ(nav.GetCurrentUrl(), "/EXPHELP/TAGTOUR/@");
}

TEST_F(PageWindow, APopupLinkOpensANoteThatAKeyCloses) {
    Show("<POPUP HREF=/EXPHELP/NOTES/TIP>the tip</POPUP>");
    Focus();
    // Kept to compare with twice: the note must replace the frame's procedure while it is open and
    // put this one back when it closes.
    const LONG_PTR frameProc = GetWindowLongPtr(main, GWLP_WNDPROC);
    ::SetActiveWindow(main);
    bool sawNote = false, closed = false;
    CRect noteRect;
    int turns = 0;
    // The modal loop runs inside Press, so the open note can only be examined from this handler,
    // which the desktop calls when it is idle. It returns true after queuing a key, so that
    // pumping goes on, and false when it has nothing to add. sawNote keeps the checks and the
    // Escape to one round.
    Desktop::SetIdleHandler([&] {
        ++turns;
        CWnd* note = CHTMLPopupWnd::GetOpenNote();
        if (note && !sawNote) {
            sawNote = true;
            note->GetWindowRect(&noteRect);
            EXPECT_NE(GetWindowLongPtr(main, GWLP_WNDPROC), frameProc) << "the frame is hooked";
            EXPECT_TRUE(SendMessage(main, WM_NCACTIVATE, FALSE, 0));
            EXPECT_EQ(GetCapture(), note->m_hWnd);
            Desktop::SaveScreenshot(Path("note.png"));
            Desktop::KeyDown(VK_ESCAPE);
            return true;
        }
        closed = note == nullptr;
        return false;
    });
    Press(VK_RETURN);
    Desktop::SetIdleHandler(nullptr);
    EXPECT_TRUE(sawNote);
    EXPECT_EQ(CHTMLPopupWnd::GetOpenNote(), nullptr);
    EXPECT_EQ(GetWindowLongPtr(main, GWLP_WNDPROC), frameProc) << "the frame's procedure is back";
    EXPECT_EQ(noteRect.Width(), CHTMLPopupWnd::kNoteWidth + 24);
    EXPECT_GT(noteRect.Height(), 24);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_NE(visited.Find("/EXPHELP/NOTES/TIP"), nullptr);
    (void)closed;
    (void)turns;
}

TEST_F(PageWindow, ANoteNearTheEdgeStaysInsideTheMainWindowAndQuitPassesThrough) {
    Show("x");
    CHTMLPopupWnd note;
    CRect noteRect;
    Desktop::SetIdleHandler([&] {
        CWnd* open = CHTMLPopupWnd::GetOpenNote();
        if (open && noteRect.IsRectEmpty()) {
            open->GetWindowRect(&noteRect);
            // Quits while the note's loop is running. The loop has to end and leave the quit
            // message for the outer one, with its code; the check for 7 below also proves that
            // this handler ran.
            PostQuitMessage(7);
            return true;
        }
        return false;
    });
    // The point is 10 pixels from the right and bottom edges of the 640 x 480 main window, so a
    // note opened there without correction would reach past them.
    note.ShowModal("/EXPHELP/NOTES/TIP", 630, 470, &parent);
    Desktop::SetIdleHandler(nullptr);
    EXPECT_LE(noteRect.right, 640);
    EXPECT_LE(noteRect.bottom, 480);
    EXPECT_GE(noteRect.left, 0);
    int code = 0;
    EXPECT_TRUE(Desktop::QuitPending(&code));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(CHTMLPopupWnd::GetOpenNote(), nullptr);
}

TEST_F(PageWindow, TheTipBubbleShowsWithoutTakingTheActivationOrClosingOnClicks) {
    // A 360 x 120 picture with a five pixel strip along the top and left in the first colour. The
    // tip takes its size from it, as the check of r.Size() shows.
    pictures.Add("POPUP_TIP", ctltest::PackedDib(360, 120, {RGB(255, 0, 255), RGB(250, 250, 200)},
                                                 [](int x, int y) { return x > 4 && y > 4; }));
    pictures.Register();
    Show("x");
    ::SetActiveWindow(main);
    Desktop::PumpUntilIdle();
    CHTMLPopupWnd tip;
    tip.GetPage().SetBitmapLibrary(&library);
    ASSERT_TRUE(tip.ShowAt("/EXPHELP/NOTES/TIP", 100, 100, &parent));
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), main);
    EXPECT_EQ(CHTMLPopupWnd::GetOpenNote(), nullptr) << "no modal note, no hook";
    CRect r;
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(360, 120));
    EXPECT_GT(tip.GetPage().GetPopupHeight("TIP"), 0);
    // Clicks do not close it; its owner does.
    const POINT inside = Desktop::ScreenPoint(tip.m_hWnd, 50, 50);
    Desktop::Click(inside.x, inside.y);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(tip.m_hWnd));
    tip.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tip.GetSafeHwnd()));
}

// The tag tour in a page window as a person sees it: Tab to the pop-up
// link, Enter opens its note, Escape closes it, and a link reaches the
// navigator.  QOR_PAGES_SHOTS names a folder to keep the screenshots in.
TEST_F(PageWindow, TagTourShowsANoteAndFollowsALink) {
    BindTo(SampleBinDir());
    SampleBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.IsOpen());
    const char* shots = std::getenv("QOR_PAGES_SHOTS");
    const std::string shotDir = shots ? std::string(shots) + "/" : Dir();
    // An ASSERT in a helper only returns from the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(ShowTagTour(bitmaps));
    // The tour's links: the link tour, the red link, then the two pop-ups.
    ASSERT_EQ(wnd->GetLinkCount(), 4);
    Press(VK_TAB);
    Press(VK_TAB);
    EXPECT_EQ(wnd->GetFocusedLink(), 3);
    EXPECT_TRUE(wnd->GetPage().IsPopupLink(3));
    EXPECT_GT(wnd->GetScrollPos(), 0) << "the link was scrolled into view";
    EXPECT_TRUE(Desktop::SaveScreenshot(shotDir + "tagtour_focus.png"));
    bool sawNote = false;
    Desktop::SetIdleHandler([&] {
        CWnd* note = CHTMLPopupWnd::GetOpenNote();
        if (note && !sawNote) {
            sawNote = true;
            EXPECT_EQ(static_cast<CHTMLPopupWnd*>(note)->GetSection(), "NOTE");
            EXPECT_GT(static_cast<CHTMLPopupWnd*>(note)->GetPage().GetPopupHeight("NOTE"), 40);
            EXPECT_TRUE(Desktop::SaveScreenshot(shotDir + "tagtour_note.png"));
            Desktop::KeyDown(VK_ESCAPE);
            return true;
        }
        return false;
    });
    Press(VK_RETURN);
    Desktop::SetIdleHandler(nullptr);
    EXPECT_TRUE(sawNote);
    EXPECT_EQ(CHTMLPopupWnd::GetOpenNote(), nullptr);
    EXPECT_TRUE(Desktop::SaveScreenshot(shotDir + "tagtour_closed.png"));
    // Back to the red link, which the navigator gets.
    Press(VK_TAB, Desktop::Shift);
    Press(VK_RETURN);
    // One entry only: opening the pop-up note did not count as showing a page.
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].find("F203"), std::string::npos) << host.shown[0];
    EXPECT_EQ(nav.GetCurrentUrl(), "/EXPHELP/F203/CASH");
}

// What tabbing and scrolling leave on the screen is what a fresh paint of
// the whole window draws: no focus box is left behind where the picture
// moved.
TEST_F(PageWindow, ScrollingToAFocusedLinkLeavesWhatAFullPaintDraws) {
    BindTo(SampleBinDir());
    SampleBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.IsOpen());
    ASSERT_NO_FATAL_FAILURE(ShowTagTour(bitmaps));
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_GT(wnd->GetScrollPos(), 0);
    auto grab = [] {
        std::vector<COLORREF> pixels;
        for (int y = 10; y < 460; ++y)
            for (int x = 10; x < 600; ++x)
                pixels.push_back(Desktop::Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> shown = grab();
    wnd->Invalidate(FALSE);
    wnd->UpdateWindow();
    // The grab holds 590 x 450 = 265,500 colours, and one that differs anywhere fails the test.
    EXPECT_TRUE(shown == grab());
}

} // namespace chtml_wnd_test
