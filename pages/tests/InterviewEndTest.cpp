// The page at the end of an interview: what it shows of the form, where its
// buttons lead, and what Preview and Print work on, for a form, a plan and a
// form the module does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/CQORNavigator.h"
#include "app/testing/RecordingNavigatorHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "pages/CInterviewEnd.h"
#include "pages/tests/InterviewDialogFixture.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CClientDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/MemoryDC.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/WinMessages.h"

using platform::Desktop;
using platform::MessageBoxScript;

namespace interview_end_test {

// The navigator's host, writing down what it is asked to show.
struct EndHost : wtest::RecordingNavigatorHost {
    // This folder comes back in what the host records: a plan preview is expected as "preview
    // C:\QOR\" followed by the file name.
    EndHost() : RecordingNavigatorHost("C:\\QOR\\") {}
};

// The page with its dialogs and the printer replaced by a record.
struct ProbedEnd : CInterviewEnd {
    // One entry per call, in call order. The tests compare the contents or the size, so an extra
    // call or a swapped pair shows up.
    std::vector<std::string> done;
    void RunFormPreview(WORD form, BYTE copy) override {
        // std::to_string takes the BYTE as an int, so copy 1 is written as the digit 1 and not as
        // a character.
        done.push_back("preview " + std::to_string(form) + " " + std::to_string(copy));
    }
    void PrintForm(WORD form, BYTE copy) override {
        done.push_back("print " + std::to_string(form) + " " + std::to_string(copy));
    }
    void PrintPlan(const CString& path) override { done.push_back("plan " + path.str()); }
};

class InterviewEnd : public InterviewDialogFixture {
protected:
    void SetUp() override {
        InterviewDialogFixture::SetUp();
        nav.SetHost(&host);
    }
    void TearDown() override {
        // The page goes before the base class destroys its owner window. A test that destroys the
        // page itself must also set the pointer to null, or this line would look at the old page
        // again.
        if (view && ::IsWindow(view->m_hWnd))
            view->DestroyWindow();
        view = nullptr;
        InterviewDialogFixture::TearDown();
    }
    // The page for the interview, opened as the navigator opens it: after
    // a form and the interview, each a level of its own.
    void Open(const char* title, const char* file, WORD form, BYTE copy) {
        // The fourth argument opens a level. The list is level 1, Q1 opens level 2 and Q2 joins
        // it, and the end page opens level 3. The depths the tests expect are counted from there.
        nav.Navigate(nullptr, "/FORMSLIST", TRUE, TRUE);
        nav.Navigate(nullptr, "/CInterviewWin/ABOUT.IVW/109/1/Q1", TRUE, TRUE);
        nav.Navigate(nullptr, "/CInterviewWin/ABOUT.IVW/109/1/Q2", TRUE);
        nav.Navigate(nullptr, "/INTERVIEWEND/x/ABOUT.IVW/109/1", TRUE, TRUE);
        view = new ProbedEnd;
        // Interview and navigator are handed over before the window exists, so that both are in
        // place when OnInitialUpdate runs.
        view->SetInterview(title, file, form, copy);
        view->SetNavigator(&nav);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 460),
                                 &owner, AFX_IDW_PANE_FIRST, nullptr));
        view->OnInitialUpdate();
        Desktop::PumpUntilIdle();
    }
    std::string Text(int id) const {
        CString text;
        view->GetDlgItemText(id, text);
        return text.str();
    }
    void Press(int id) {
        // The message a real click sends to the parent: the id in the low word, BN_CLICKED in the
        // high word and the button's handle as LPARAM. SendMessage returns after the handler has
        // run, so a caller can check the outcome at once.
        view->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(view->GetDlgItem(id)->m_hWnd));
    }

    EndHost host;
    CQORNavigator nav;
    ProbedEnd* view = nullptr;
};

TEST_F(InterviewEnd, ShowsTheTitleAndTheDescriptionCutExceptForTheInterviewAndPlanForms) {
    // The cut comes after 12 characters, wherever that falls and without trimming: "Form 2" keeps
    // six of its spaces, and "Owner's Income Summary" stops inside its second word.
    const struct {
        WORD form;
        const char* shown;
    } cases[] = {
        {2, "Form 2      "},        // "Form 2       Business Income Statement"
        {110, "Owner's Inco"},      // "Owner's Income Summary"
        {109, "Startup Interview"}, // kept whole
        {116, "Business Plan"},     // short anyway
        {0, ""},                    // no form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Open("Startup / Interview", "ABOUT.IVW", c.form, 1);
        // The title holds a slash, which separates the parts of navigator paths, and must still
        // arrive unchanged.
        EXPECT_EQ(Text(CInterviewEnd::IDC_TITLE), "Startup / Interview");
        for (int id : {CInterviewEnd::IDC_CLOSE_TEXT, CInterviewEnd::IDC_PREVIEW_TEXT,
                       CInterviewEnd::IDC_PRINT_TEXT})
            EXPECT_EQ(Text(id), c.shown) << id;
        view->DestroyWindow();
        view = nullptr;
    }
    // Called directly for forms the loop above does not open: 115 and 117 keep the whole name,
    // while 118 is cut to 12 characters again.
    EXPECT_EQ(CInterviewEnd::ShownDescription("Marketing Plan Long", 117), "Marketing Plan Long");
    EXPECT_EQ(CInterviewEnd::ShownDescription("Another Long Name", 115), "Another Long Name");
    EXPECT_EQ(CInterviewEnd::ShownDescription("Another Long Name", 118), "Another Long");
}

TEST_F(InterviewEnd, CloseLeavesBothPagesInterviewOnlyTheEndAndToDoListOpensTheList) {
    const struct {
        int button;
        const char* shown;
        int depth;
    } cases[] = {
        {CInterviewEnd::IDC_CLOSE, "formslist", 1},
        {CInterviewEnd::IDC_INTERVIEW, "interview ABOUT.IVW", 2},
        {CInterviewEnd::IDC_TODO, "todo", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Without the reset, each round would open its levels on top of those of the round before
        // and the expected depths would not hold.
        nav.Reset();
        Open("Startup Interview", "ABOUT.IVW", 109, 1);
        // Drops what opening the page recorded, so that only the effect of the button remains.
        host.shown.clear();
        Press(c.button);
        EXPECT_EQ(host.shown, std::vector<std::string>{c.shown});
        // From depth 3, Close gives up the end page and the interview, Interview gives up the end
        // page alone, and the to-do list is shown with no level gained or lost.
        EXPECT_EQ(nav.GetDepth(), c.depth);
        view->DestroyWindow();
        view = nullptr;
    }
}

TEST_F(InterviewEnd, PreviewAndPrintWorkOnTheFormOrTheModulesFormOfTheName) {
    const struct {
        const char* file;
        WORD form;
        BYTE copy;
        const char* preview;
        const char* print;
    } cases[] = {
        {"ABOUT.IVW", 109, 1, "preview 109 1", "print 109 1"},
        {"I0QOUSPL.IVW", 2, 3, "preview 2 3", "print 2 3"},
        // No form in the path: the module's form of the name, copy 0 as 1.
        {"I0QOUSPL.IVW", 0, 0, "preview 2 1", "print 2 1"},
        {"I0QOUSSE.ALL", 0, 2, "preview 3 2", "print 3 2"},
    };
    // With form 0 the file name decides, whatever its extension: "I0QOUSSE.ALL" leads to form 3.
    // Copy 2 stays 2 there, as only copy 0 is turned into 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Open("Interview", c.file, c.form, c.copy);
        Press(CInterviewEnd::IDC_PREVIEW);
        Press(CInterviewEnd::IDC_PRINT);
        EXPECT_EQ(view->done, (std::vector<std::string>{c.preview, c.print}));
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
        view->DestroyWindow();
        view = nullptr;
    }
}

TEST_F(InterviewEnd, AFormTheModuleDoesNotKnowIsNeitherPreviewedNorPrinted) {
    Open("Interview", "NOSUCH.IVW", 0, 1);
    Press(CInterviewEnd::IDC_PREVIEW);
    Press(CInterviewEnd::IDC_PRINT);
    EXPECT_TRUE(view->done.empty());
    // One box for each of the two buttons, so neither fails silently.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    for (const auto& box : MessageBoxScript::Shown())
        EXPECT_EQ(box.text, "There are no forms to print.");
}

TEST_F(InterviewEnd, APlanInterviewPreviewsItsPlanPageAndPrintsItsPlan) {
    // The second file name is in lower case: the preview path keeps it as given, while the printed
    // plan's file name is in upper case.
    const struct {
        const char* file;
        const char* path;
        const char* plan;
    } cases[] = {
        {"I0QOUSBP.IVW", "/PREVIEW/I0QOUSBP", "I0QOUSBP.QRH"},
        {"i0qousmp.ivw", "/PREVIEW/i0qousmp", "I0QOUSMP.QRH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        nav.Reset();
        Open("Plan", c.file, 116, 1);
        host.shown.clear();
        Press(CInterviewEnd::IDC_PREVIEW);
        Press(CInterviewEnd::IDC_PRINT);
        // Only Preview goes through the navigator to the host. Print ends in PrintPlan and so
        // appears in the page's own record.
        ASSERT_EQ(host.shown.size(), 1u);
        // Adding 9 skips "/PREVIEW/", which leaves the bare name, such as I0QOUSBP.
        EXPECT_EQ(host.shown[0], std::string("preview C:\\QOR\\") + (c.path + 9) + ".QRH");
        // The plan page opens a level of its own.
        EXPECT_EQ(nav.GetDepth(), 4);
        EXPECT_EQ(nav.GetCurrentUrl(), c.path);
        ASSERT_EQ(view->done.size(), 1u);
        EXPECT_EQ(view->done[0].substr(0, 5), "plan ");
        // Searched for rather than compared, which leaves open the folder in front of the file
        // name.
        EXPECT_NE(view->done[0].find(c.plan), std::string::npos) << view->done[0];
        view->DestroyWindow();
        view = nullptr;
    }
}

TEST_F(InterviewEnd, EachPlanCommandPrintsThePlanItNames) {
    // The marketing plan's end page: the business plan command still
    // prints the business plan.
    Open("Plan", "I0QOUSMP.IVW", 117, 1);
    // Sent without a control handle, as a menu command is. The record keeps the order, so entry 0
    // belongs to 32805, entry 1 to 32806 and entry 2 to 32807.
    for (UINT id : {32805u, 32806u, 32807u})
        view->SendMessage(WM_COMMAND, id, 0);
    ASSERT_EQ(view->done.size(), 3u);
    EXPECT_NE(view->done[0].find("I0QOUSBP.QRH"), std::string::npos);
    EXPECT_NE(view->done[1].find("I0QOUSMP.QRH"), std::string::npos);
    EXPECT_NE(view->done[2].find("I0QOUSCP.QRH"), std::string::npos);
}

TEST_F(InterviewEnd, StaticsDrawOnTheHollowBrushAndButtonHintsAreAnsweredWithZero) {
    Open("Interview", "ABOUT.IVW", 109, 1);
    CClientDC dc(view);
    // A static asks its parent for its brush with this message. The hollow brush paints nothing
    // and the transparent mode keeps the text from filling the space around its letters; the
    // background shows through only with both.
    const HBRUSH brush = reinterpret_cast<HBRUSH>(
        view->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                          reinterpret_cast<LPARAM>(view->GetDlgItem(1087)->m_hWnd)));
    EXPECT_EQ(brush, static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(view->SendMessage(WM_BUTTON_HINT, CInterviewEnd::IDC_CLOSE, 1), 0);
}

// On screen, the statics' texts lie straight on the tiled background: where
// no letter is, the background shows through, and the letters are there.
TEST_F(InterviewEnd, OnScreenTheStaticsShowTheTiledBackgroundAroundTheirText) {
    Open("Startup Interview Done", "I0QOUSPL.IVW", 2, 1);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Desktop::PumpUntilIdle();
    CBMPImage tile;
    ASSERT_TRUE(pictures.LoadBitmap("PUZ_BCKG", tile));
    const int tw = tile.GetWidth(), th = tile.GetHeight();
    ASSERT_GT(tw, 0);
    CRect client;
    view->GetClientRect(&client);
    // The background as the page tiles it, to compare the screen with.
    platform::MemoryDC expected(client.Width(), client.Height(), RGB(0, 0, 0));
    // Tiling starts at the client's top left corner. The last row and column may run past the
    // edge, where nothing is compared.
    for (int y = 0; y < client.Height(); y += th)
        for (int x = 0; x < client.Width(); x += tw)
            tile.Draw(&expected.dc, x, y, tw, th, 0, 0);
    for (int id :
         {CInterviewEnd::IDC_TITLE, CInterviewEnd::IDC_CLOSE_TEXT, CInterviewEnd::IDC_PRINT_TEXT}) {
        SCOPED_TRACE(id);
        CRect r;
        view->GetDlgItem(id)->GetWindowRect(&r);
        view->ScreenToClient(&r);
        int background = 0, other = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                POINT p{x, y};
                view->ClientToScreen(&p);
                // The screen is read in screen coordinates and the expected picture in client
                // coordinates, hence the conversion of each point.
                if (Desktop::Pixel(p.x, p.y) == expected.dc.GetPixel(x, y))
                    ++background;
                else
                    ++other;
            }
        }
        // The limits grow with the control: at 200 by 20, or 4000 pixels, more than 2000 must
        // match the tiles and more than 80 must differ. An opaque static fails the first limit and
        // one without text the second.
        const int area = r.Width() * r.Height();
        ASSERT_GT(area, 0);
        // Mostly background, and the text in it.
        EXPECT_GT(background, area / 2) << background << " of " << area;
        EXPECT_GT(other, area / 50) << other << " of " << area;
    }
}

} // namespace interview_end_test
