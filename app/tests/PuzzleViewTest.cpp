// The start page on the program with the sample pictures and pages: the
// stage kept across views and files, the first-run slide, the pieces'
// paths, hints and the tool menus with their greyed commands.
#include "app/CPuzzleView.h"
#include "app/core/CFormModule.h"
#include "app/testing/QORProgramFixture.h"
#include "controls/CBMPButton.h"
#include "controls/CPopupMenu.h"
#include "controls/CSlideBMPWnd.h"
#include "controls/util/CDate.h"
#include "pages/CHTMLPage.h"
#include "pages/CHTMLPopupWnd.h"
#include "pages/HTMLFontWord.h"
#include "platform/core/Profile.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CMenu.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/VirtualKeys.h"
#include "todo/store/CToDoItemList.h"

namespace puzzle_view_test {

using platform::Desktop;
using platform::DialogDriver;

class PuzzleView : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        UseSamplePictures(QOR_APP_BIN_DIR);
        // The sample pages come from the help file beside the program.
        std::filesystem::copy_file(std::string(QOR_APP_BIN_DIR) + "/QOREHELP.OVL",
                                   Dir() + "QOREHELP.OVL",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void StartOrFail() {
        ASSERT_TRUE(Start());
        ASSERT_EQ(ViewClass(), "CPuzzleView");
    }
    CPuzzleView* Puzzle() const { return dynamic_cast<CPuzzleView*>(View()); }
    // What a click on the button sends its parent, from the queue.
    void Press(UINT id) {
        CBMPButton* button = Puzzle()->GetButton(id);
        ASSERT_NE(button, nullptr) << id;
        Puzzle()->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(button->m_hWnd));
        Desktop::PumpUntilIdle();
    }
    // A real click at the button's middle.
    void Click(UINT id) {
        CBMPButton* button = Puzzle()->GetButton(id);
        ASSERT_NE(button, nullptr) << id;
        ClickMiddle(button);
    }
    std::vector<UINT> VisiblePieces() const {
        std::vector<UINT> ids;
        for (const auto& b : CPuzzleView::Buttons())
            if (b.kind == CPuzzleView::kPiece)
                if (CBMPButton* button = Puzzle()->GetButton(b.id);
                    button && button->IsWindowVisible())
                    ids.push_back(b.id);
        return ids;
    }
    std::vector<UINT> CheckedStages() const {
        std::vector<UINT> ids;
        for (UINT id : {1048u, 1049u, 1050u})
            if (Puzzle()->GetButton(id)->GetCheck())
                ids.push_back(id);
        return ids;
    }
    DWORD StoredStage() {
        DWORD stage = 0;
        Doc()->GetDataObject()->GetValue("PUZ_MODE", stage);
        return stage;
    }
    void Go(LPCTSTR path) {
        Doc()->GetNavigator()->Navigate(nullptr, path);
        Desktop::PumpUntilIdle();
    }
    // The next pop-up menu writes its tag into `tag` and is closed by Escape.
    static void NoteMenuTagAndClose(UINT& tag) {
        DialogDriver::Script({[&tag] {
            CPopupMenu* open = CPopupMenu::GetOpen();
            ASSERT_NE(open, nullptr);
            tag = open->GetTag();
            Desktop::Key(VK_ESCAPE);
        }});
    }
};

TEST_F(PuzzleView, ItOpensOnTheFirstStageWithEveryButton) {
    StartOrFail();
    EXPECT_EQ(Puzzle()->GetStage(), 1u);
    for (const auto& b : CPuzzleView::Buttons()) {
        CBMPButton* button = Puzzle()->GetButton(b.id);
        ASSERT_NE(button, nullptr) << b.bitmap;
        CRect r;
        button->GetWindowRect(&r);
        Puzzle()->ScreenToClient(&r);
        EXPECT_EQ(r.TopLeft(), CPoint(b.x, b.y)) << b.bitmap;
    }
    EXPECT_EQ(VisiblePieces(), (std::vector<UINT>{1051, 1052, 1053, 1054, 1056}));
    EXPECT_EQ(CheckedStages(), std::vector<UINT>{1048});
    // The page's frame sets the program's design scale.
    CRect frame;
    Puzzle()->GetDlgItem(CPuzzleView::IDC_PAGE_FRAME)->GetClientRect(&frame);
    ASSERT_GT(frame.Width(), 0);
    EXPECT_DOUBLE_EQ(app->m_dStartScaleX, 539.0 / frame.Width());
    EXPECT_DOUBLE_EQ(app->m_dStartScaleY, 517.0 / frame.Height());
}

TEST(PuzzleViewScale, AFrameOfNoSizeKeepsTheScale) {
    struct Case {
        int width, height;
        double x, y;
    };
    const Case cases[] = {
        {539, 517, 1.0, 1.0}, {1078, 1034, 0.5, 0.5}, {0, 517, 1.0, 1.0},
        {539, 0, 1.0, 1.0},   {0, 0, 1.0, 1.0},       {-5, 10, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        double x = 1.0, y = 1.0;
        CPuzzleView::ApplyDesignScale(c.width, c.height, x, y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(y, c.y) << c.width << " x " << c.height;
    }
}

TEST_F(PuzzleView, TheStageStaysAcrossViewsAndFiles) {
    StartOrFail();
    Press(1050);
    EXPECT_EQ(Puzzle()->GetStage(), 3u);
    EXPECT_EQ(VisiblePieces(), (std::vector<UINT>{1063, 1064, 1065, 1066, 1067, 1068}));
    EXPECT_EQ(CheckedStages(), std::vector<UINT>{1050});
    // Pressing the stage on show keeps it pressed.
    Press(1050);
    EXPECT_EQ(CheckedStages(), std::vector<UINT>{1050});
    EXPECT_EQ(StoredStage(), 3u) << "a file saved now holds the stage on show";

    Command(ID_GO_FORMS_LIST);
    EXPECT_EQ(ViewClass(), "CFormsListView");
    EXPECT_EQ(StoredStage(), 3u);
    Command(ID_GO_RETURN_TO_MAIN);
    ASSERT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(Puzzle()->GetStage(), 3u);
    EXPECT_EQ(VisiblePieces(), (std::vector<UINT>{1063, 1064, 1065, 1066, 1067, 1068}));

    Press(1049);
    NextFileName() = std::string(WinFile("stage.qor"));
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(Boxes().empty());
    Command(ID_FILE_NEW);
    ASSERT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(Puzzle()->GetStage(), 1u) << "a new business starts at the first stage";
    ASSERT_NE(app->OpenDocumentFile(WinFile("stage.qor")), nullptr);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(Puzzle()->GetStage(), 2u);
    EXPECT_EQ(CheckedStages(), std::vector<UINT>{1049});
}

TEST_F(PuzzleView, AStoredStageOutsideTheThreeShowsTheFirst) {
    StartOrFail();
    for (DWORD stored : {0u, 4u, 0xFFFFFFFFu}) {
        Go("/FORMSLIST");
        Doc()->GetDataObject()->SetValue("PUZ_MODE", &stored, sizeof stored);
        Go("/CPuzzleView");
        ASSERT_EQ(ViewClass(), "CPuzzleView");
        EXPECT_EQ(Puzzle()->GetStage(), 1u) << stored;
        EXPECT_EQ(CheckedStages(), std::vector<UINT>{1048}) << stored;
        EXPECT_EQ(VisiblePieces().size(), 5u) << stored;
    }
}

TEST_F(PuzzleView, TheStartSlidePlaysOncePerUser) {
    StartOrFail();
    ASSERT_NE(Puzzle()->GetSlide(), nullptr);
    EXPECT_TRUE(Puzzle()->GetSlide()->m_hWnd != nullptr);
    EXPECT_EQ(Profile("Settings", "IntroDisplayed"), "1");
    Go("/FORMSLIST");
    Go("/CPuzzleView");
    EXPECT_EQ(Puzzle()->GetSlide(), nullptr);

    // Not even a first run plays it away from the first stage.
    app->WriteProfileInt("Settings", "IntroDisplayed", 0);
    Press(1049);
    Go("/FORMSLIST");
    Go("/CPuzzleView");
    EXPECT_EQ(Puzzle()->GetSlide(), nullptr);
    EXPECT_EQ(Profile("Settings", "IntroDisplayed"), "0");
}

TEST_F(PuzzleView, PiecesLeadToTheirPaths) {
    struct Case {
        UINT id;
        const char* path;
    };
    const Case cases[] = {
        {1051, "/EXPHELP/F427/@0"},
        {1054, "/CInterviewWin/I0QOUSSV.IVW/115/1"},
        {1057, "/CInterviewWin/I0QOUSBP.IVW/116/1"},
        {1058, "/CInterviewWin/I0QOUSMP.IVW/117/1"},
        {1059, "/FORM/I0QOUSC4.ALL"},
        {1060, "/CInterviewWin/ABOUT.IVW/109/1"},
        {1068, "/EXPHELP/COMPANY/@0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPuzzleView::PiecePath(*CPuzzleView::FindButton(c.id)), c.path) << c.id;

    StartOrFail();
    Press(1051);
    EXPECT_EQ(ViewClass(), "CHTMLView");
    EXPECT_EQ(std::string(Doc()->GetNavigator()->GetCurrentUrl()), "/EXPHELP/F427/@0");
    Command(ID_GO_RETURN_TO_MAIN);
    WriteBytes(Dir() + "ABOUT.IVW", "<QUESTION NAME=Only><Q_HTML>Only</Q_HTML></QUESTION>");
    Press(1049);
    Press(1060);
    EXPECT_EQ(ViewClass(), "CInterviewWin");
}

TEST_F(PuzzleView, HintsAreSectionsOfThePuzzlePageInATipBubble) {
    EXPECT_EQ(CPuzzleView::HintPath(1048), "/EXPHELP/PUZZLE/PRELIM");
    EXPECT_EQ(CPuzzleView::HintPath(1050), "/EXPHELP/PUZZLE/OPER");
    EXPECT_EQ(CPuzzleView::HintPath(1051), "/EXPHELP/PUZZLE/PRELIM1");
    EXPECT_EQ(CPuzzleView::HintPath(1056), "/EXPHELP/PUZZLE/PRELIM6");
    EXPECT_EQ(CPuzzleView::HintPath(1057), "/EXPHELP/PUZZLE/START1");
    EXPECT_EQ(CPuzzleView::HintPath(1062), "/EXPHELP/PUZZLE/START6");
    EXPECT_EQ(CPuzzleView::HintPath(1063), "/EXPHELP/PUZZLE/OPER1");
    EXPECT_EQ(CPuzzleView::HintPath(1068), "/EXPHELP/PUZZLE/OPER6");
    EXPECT_EQ(CPuzzleView::HintPath(1003), "");

    StartOrFail();
    CPuzzleView* view = Puzzle();
    // Every stage and piece has a section in the sample page, laid out by
    // the page in a bubble of its own.
    for (const auto& b : CPuzzleView::Buttons()) {
        if (b.kind == CPuzzleView::kTool || !view->GetButton(b.id))
            continue;
        view->SendMessage(WM_BUTTON_HINT, b.id, 1);
        EXPECT_EQ(CString("/EXPHELP/PUZZLE/") + view->GetHintSection(),
                  CPuzzleView::HintPath(b.id));
        CHTMLPopupWnd* bubble = view->GetHintWnd();
        ASSERT_NE(bubble, nullptr) << b.id;
        EXPECT_EQ(bubble->GetMode(), 1);
        EXPECT_FALSE(
            bubble->GetPage().GetPopupRect(nullptr, 0, 0, view->GetHintSection()).IsRectEmpty())
            << b.id;
    }
    view->SendMessage(WM_BUTTON_HINT, 1052, 1);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(view->GetHintSection(), "PRELIM2");
    CHTMLPopupWnd* bubble = view->GetHintWnd();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsWindowVisible());
    // The section's title keeps its bold face.
    const CHTMLPage& page = bubble->GetPage();
    const CRect section = const_cast<CHTMLPage&>(page).GetPopupRect(nullptr, 0, 0, "PRELIM2");
    bool boldTitle = false;
    for (const HTMLTextItem& item : page.GetTextItems(FALSE)) {
        const std::string text(item.text, static_cast<size_t>(item.length));
        boldTitle |= text.find("Your idea") != std::string::npos &&
                     (HTMLFontStyle(item.fontWord) & HTML_STYLE_BOLD);
    }
    EXPECT_TRUE(boldTitle);
    EXPECT_LE(section.Width(), CHTMLPopupWnd::kTipWidth);
    // Below its button, and drawn: the section's ink is on the screen.
    CRect button, shown;
    view->GetButton(1052)->GetWindowRect(&button);
    bubble->GetWindowRect(&shown);
    EXPECT_GE(shown.top, button.bottom);
    EXPECT_GT(InkOnScreen(shown), 100);
    // The end of another button's rest leaves this hint; its own ends it.
    view->SendMessage(WM_BUTTON_HINT, 1051, 0);
    EXPECT_EQ(view->GetHintSection(), "PRELIM2");
    view->SendMessage(WM_BUTTON_HINT, 1052, 0);
    EXPECT_EQ(view->GetHintSection(), "");
    EXPECT_EQ(view->GetHintWnd(), nullptr);
    // A click closes any hint first.
    view->SendMessage(WM_BUTTON_HINT, 1049, 1);
    EXPECT_NE(view->GetHintWnd(), nullptr);
    Press(1049);
    EXPECT_EQ(view->GetHintSection(), "");
    EXPECT_EQ(view->GetHintWnd(), nullptr);
}

// The bubble below the first stage button covers the "point to a piece"
// oval in part: the oval gives way while a hint shows, so no edge of it is
// seen round the bubble, and comes back when the hint goes.
TEST_F(PuzzleView, AHintTakesTheOvalsPlace) {
    StartOrFail();
    CPuzzleView* view = Puzzle();
    // The splash goes first: it stands over the oval's lower part.
    Desktop::Advance(600);
    Desktop::PumpUntilIdle();
    ASSERT_FALSE(app->IsSplashShown());
    CRect oval = view->GetOvalRect();
    ASSERT_FALSE(oval.IsRectEmpty());
    view->ClientToScreen(&oval);
    const COLORREF edge = Desktop::GetScreen().Pixel(oval.CenterPoint().x, oval.top);
    // Pixels of the oval's four edges (its round corners left out) seen
    // outside `covered`.
    auto edgeSeen = [&](const CRect& covered) {
        int seen = 0;
        auto look = [&](int x, int y) {
            seen += !covered.PtInRect(CPoint(x, y)) && Desktop::GetScreen().Pixel(x, y) == edge;
        };
        for (int x = oval.left + 12; x < oval.right - 12; ++x) {
            look(x, oval.top);
            look(x, oval.bottom - 1);
        }
        for (int y = oval.top + 12; y < oval.bottom - 12; ++y) {
            look(oval.left, y);
            look(oval.right - 1, y);
        }
        return seen;
    };
    ASSERT_GT(edgeSeen(CRect()), 200);

    view->SendMessage(WM_BUTTON_HINT, 1048, 1);
    Desktop::PumpUntilIdle();
    CHTMLPopupWnd* bubble = view->GetHintWnd();
    ASSERT_NE(bubble, nullptr);
    CRect shown, overlap;
    bubble->GetWindowRect(&shown);
    ASSERT_TRUE(overlap.IntersectRect(&shown, &oval));
    ASSERT_NE(overlap, oval) << "the bubble covers the oval only in part";
    ASSERT_GT(oval.right - 12, shown.right) << "an edge of the oval lies outside the bubble";
    // (A pixel of the tiled background may share the edge's colour.)
    EXPECT_LT(edgeSeen(shown), 8);

    view->SendMessage(WM_BUTTON_HINT, 1048, 0);
    Desktop::PumpUntilIdle();
    EXPECT_GT(edgeSeen(CRect()), 200);
}

// No button on show covers a corner of the oval, whichever stage shows.
TEST_F(PuzzleView, NoButtonCoversTheOvalOnAnyStage) {
    StartOrFail();
    CPuzzleView* view = Puzzle();
    const CRect oval = view->GetOvalRect();
    ASSERT_FALSE(oval.IsRectEmpty());
    for (UINT stage : {1048u, 1049u, 1050u}) {
        Press(stage);
        for (const auto& b : CPuzzleView::Buttons()) {
            CBMPButton* button = view->GetButton(b.id);
            ASSERT_NE(button, nullptr) << b.bitmap;
            if (!button->IsWindowVisible())
                continue;
            CRect r, overlap;
            button->GetWindowRect(&r);
            view->ScreenToClient(&r);
            EXPECT_FALSE(overlap.IntersectRect(&r, &oval))
                << b.bitmap << " covers the oval on stage " << stage - 1047;
        }
    }
}

TEST_F(PuzzleView, RestingOnAToolOpensItsMenu) {
    StartOrFail();
    UINT tag = 0;
    NoteMenuTagAndClose(tag);
    Puzzle()->SendMessage(WM_BUTTON_HINT, 1070, 1);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(tag, 133u);
    EXPECT_EQ(Puzzle()->GetHintSection(), "");
}

TEST_F(PuzzleView, AToolMenuCommandGoesToTheDocument) {
    StartOrFail();
    DialogDriver::Script({[] {
                              CPopupMenu* open = CPopupMenu::GetOpen();
                              ASSERT_NE(open, nullptr);
                              ASSERT_EQ(open->GetTag(), 133u);
                              // Down passes over the title to "Startup Interview", then
                              // to "Forms List".
                              Desktop::Key(VK_DOWN);
                              Desktop::Key(VK_DOWN);
                          },
                          [] { Desktop::Key(VK_RETURN); }});
    Click(1070);
    EXPECT_EQ(ViewClass(), "CFormsListView");
}

// A tool button with the focus opens its menu on Space, as on a click, also
// when that key closes the splash window.
TEST_F(PuzzleView, SpaceOnAFocusedToolOpensItsMenu) {
    StartOrFail();
    ASSERT_TRUE(app->IsSplashShown());
    UINT tag = 0;
    NoteMenuTagAndClose(tag);
    Puzzle()->GetButton(1070)->SetFocus();
    Desktop::PumpUntilIdle();
    ASSERT_EQ(::GetFocus(), Puzzle()->GetButton(1070)->m_hWnd);
    Desktop::Key(VK_SPACE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(tag, 133u);
}

// On the smallest screen, which the frame fills, every tool's menu stays
// whole on the screen: the Online menu by the right edge used to run off it.
TEST_F(PuzzleView, ToolMenusStayOnTheSmallestScreen) {
    Desktop::SetScreenSize(640, 480);
    StartOrFail();
    CRect frame;
    Frame()->GetWindowRect(&frame);
    ASSERT_EQ(frame, CRect(0, 0, 640, 480));
    for (UINT tool : {1003u, 1216u, 1069u, 1070u, 1071u, 1072u}) {
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        ASSERT_NE(Puzzle()->GetButton(tool), nullptr);
        CRect shown;
        DialogDriver::Script({[&shown] {
            CPopupMenu* open = CPopupMenu::GetOpen();
            ASSERT_NE(open, nullptr);
            open->GetWindowRect(&shown);
            Desktop::Key(VK_ESCAPE);
        }});
        Press(tool);
        ASSERT_FALSE(shown.IsRectEmpty());
        EXPECT_GE(shown.left, 0);
        EXPECT_GE(shown.top, 0);
        EXPECT_LE(shown.right, 640);
        EXPECT_LE(shown.bottom, 480);
    }
}

TEST_F(PuzzleView, ToolMenusGreyWhatCannotBeDoneNow) {
    StartOrFail();
    auto state = [&](UINT menuId, UINT command) {
        CMenu loaded;
        EXPECT_TRUE(loaded.LoadMenu(menuId));
        CMenu* popup = loaded.GetSubMenu(0);
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return 0u;
        CPuzzleView::GreyToolMenu(menuId, *popup, Doc());
        return static_cast<UINT>(popup->GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED);
    };
    CSearchList* searches = Doc()->GetDataObject()->GetSearchList();
    CBookMarkList hits;
    searches->SaveLastSearch(SearchState{}, hits);
    EXPECT_NE(state(138, 32797), 0u) << "the last search is not a saved one";
    ASSERT_TRUE(searches->SaveResult(SearchState{}, "Taxes", hits));
    EXPECT_EQ(state(138, 32797), 0u);
    EXPECT_EQ(state(138, 32796), 0u);

    const DWORD today = CDate().GetJulian();
    auto reminders = [](const char* key, const CString& value) {
        WritePrivateProfileString(CToDoItemList::kSection, key, value, CToDoItemList::kIniFile);
    };
    CString date;
    date.Format("%lu", static_cast<unsigned long>(today));
    reminders("Use Reminders", "1");
    reminders("Reminder Total", "1");
    reminders("ToDo Date0", date);
    reminders("ToDo String0", "Pay the sales tax");
    EXPECT_EQ(state(162, 32833), 0u);
    reminders("Use Reminders", "0");
    EXPECT_NE(state(162, 32833), 0u);
    EXPECT_EQ(state(162, 32798), 0u);

    // The menu on screen is the greyed one.
    UINT shown = 0;
    bool opened = false;
    DialogDriver::Script({[&] {
        CPopupMenu* open = CPopupMenu::GetOpen();
        ASSERT_NE(open, nullptr);
        opened = true;
        shown = static_cast<UINT>(open->GetMenu().GetMenuState(32833, MF_BYCOMMAND) & MF_GRAYED);
        Desktop::Key(VK_ESCAPE);
    }});
    Click(1069);
    EXPECT_TRUE(opened);
    EXPECT_NE(shown, 0u);
}

} // namespace puzzle_view_test
