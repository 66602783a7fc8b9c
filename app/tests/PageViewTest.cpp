// The page view in the main frame: pages with their highlighted words,
// anchors and scroll positions, the bookmark buttons and menus' actions,
// Previous by the navigator's level, and printing through the framework.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "app/testing/QORProgramFixture.h"
#include "pages/CBookMarkDlg.h"
#include "pages/CHTMLView.h"
#include "pages/CHTMLWnd.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CMenu.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/Screen.h"

namespace page_view_test {

using platform::Desktop;
using platform::DialogDriver;

// The title given here is what the tests read back through GetTitle and as the title of a new
// bookmark.
std::string Page(const std::string& title, const std::string& body) {
    return "<HTML>\r\n<HEAD>\r\n<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + body +
           "\r\n</BODY>\r\n</HTML>\r\n";
}

// The 120 lines make the page taller than its window, so positions 90 and 120 can be reached and
// END lies below the first screen. The word "page" occurs 121 times, once in the top line and once
// in each numbered line, which the search results test relies on.
std::string LongBody() {
    std::string body = "Top of the long page.<BR>\r\n";
    for (int i = 0; i < 120; ++i)
        body += "Line " + std::to_string(i) + " of the long page.<BR>\r\n";
    body += "<A NAME=\"END\">The end</A> of it.\r\n";
    return body;
}

// Starts the program on three small pages and gives the tests ways to look at whichever page view
// is on screen. The usual pattern is Navigate, then PumpUntilIdle so that queued messages are
// handled, then the checks.
class PageView : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        // The entry names are the ones that follow /EXPHELP/ in the tests' URLs.
        WriteOvl("QOREHELP.OVL",
                 {{"CASH", Page("Cash Page", "Keep cash and controls apart; and/or not.")},
                  {"OTHER", Page("Other Page", "Nothing about money here.")},
                  {"LONG", Page("Long Page", LongBody())}});
        ASSERT_TRUE(Start());
        // Taken only once Start has succeeded, since the navigator comes from the open document.
        // If Start fails, SetUp ends here and the test body is not run.
        nav = Doc()->GetNavigator();
    }
    // Null when there is no view or it is of another class. The tests ask again after navigating
    // instead of keeping the pointer, because the view on screen can change.
    CHTMLView* PageViewShown() const {
        CView* view = View();
        return view && view->IsKindOf(RUNTIME_CLASS(CHTMLView)) ? static_cast<CHTMLView*>(view)
                                                                : nullptr;
    }
    // Returns the page's markup with the highlight tags in it, or an empty string when another
    // view is on screen.
    std::string Text() const {
        CHTMLView* view = PageViewShown();
        return view ? view->GetPageWnd()->GetPage().GetText() : "";
    }
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Needs a page view on screen, as the pointer is used unchecked; tests assert it first or
    // follow a successful navigation. A control that does not exist counts as not visible.
    bool Visible(UINT id) const {
        CWnd* control = PageViewShown()->GetControl(id);
        return control && control->IsWindowVisible();
    }
    bool Enabled(UINT id) const {
        CWnd* control = PageViewShown()->GetControl(id);
        return control && control->IsWindowEnabled();
    }
    CQORNavigator* nav = nullptr;
};

TEST_F(PageView, HighlightsEachWordAndForgetsThemWhenShownPlain) {
    // The words follow @HIGHLIGHT/ and are separated by a bar.
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/CASH/@HIGHLIGHT/cash|controls"));
    Desktop::PumpUntilIdle();
    ASSERT_NE(PageViewShown(), nullptr);
    const std::string highlighted = Text();
    EXPECT_EQ(Count(highlighted, "<FONT STYLE=HIGHLIGHT>cash</FONT>"), 1) << highlighted;
    EXPECT_EQ(Count(highlighted, "<FONT STYLE=HIGHLIGHT>controls</FONT>"), 1) << highlighted;

    // The same page again without words: read afresh, nothing highlighted.
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/CASH/@"));
    Desktop::PumpUntilIdle();
    // Looks for the bare tag word, so a leftover highlight on whichever word would be found.
    EXPECT_EQ(Count(Text(), "HIGHLIGHT"), 0) << Text();

    // Other words on the same page replace the first ones.
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/CASH/@HIGHLIGHT/apart"));
    Desktop::PumpUntilIdle();
    // "apart" stands once in the page and only the opening tag contains HIGHLIGHT, so a total of 1
    // also proves that cash and controls lost their tags.
    EXPECT_EQ(Count(Text(), "HIGHLIGHT"), 1) << Text();
}

TEST_F(PageView, EscapedWordsAreDecoded) {
    struct Case {
        const char* words;
        std::vector<std::string> split;
    };
    // Splitting comes before decoding: in c%7Cd the escaped bar stays inside the word and gives
    // "c|d". Empty pieces between bars are dropped, a leading bar keeps the whole text as one
    // word, and malformed escapes such as %zz or a cut-off %4 stay as they are.
    const Case cases[] = {
        {"and%2For", {"and/or"}},
        {"a%5Cb|c%7Cd|50%25", {"a\\b", "c|d", "50%"}},
        {"cash||controls", {"cash", "controls"}},
        {"|whole|text", {"|whole|text"}},
        {"%zz|%4", {"%zz", "%4"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& w : CHTMLView::SplitWords(c.words))
            got.push_back(w.GetString());
        EXPECT_EQ(got, c.split) << c.words;
    }
    // The same decoding through a URL, where a plain slash would read as a separator; the decoded
    // word must match "and/or" in the page text.
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/CASH/@HIGHLIGHT/and%2For"));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Count(Text(), "<FONT STYLE=HIGHLIGHT>and/or</FONT>"), 1) << Text();
}

// The view is switched in and erased after the page window has painted
// itself; the page's words must still be on the screen, not just in the page.
TEST_F(PageView, ThePageIsOnTheScreenWhenTheViewIsSwitchedIn) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/CASH/@"));
    Desktop::PumpUntilIdle();
    ASSERT_NE(PageViewShown(), nullptr);
    CRect r;
    PageViewShown()->GetPageWnd()->GetWindowRect(&r);
    // An empty rectangle could hold no ink whatever was painted, so it is ruled out first.
    ASSERT_FALSE(r.IsRectEmpty());
    EXPECT_GT(InkOnScreen(r), 100);
}

TEST_F(PageView, NamedPlacesAndPositionsScrollThePage) {
    // A last part without @ names an anchor. END comes after all the numbered lines, so reaching
    // it must move the page off position 0.
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/LONG/END"));
    Desktop::PumpUntilIdle();
    ASSERT_NE(PageViewShown(), nullptr);
    CHTMLWnd* wnd = PageViewShown()->GetPageWnd();
    EXPECT_GT(wnd->GetScrollPos(), 0);
    // Called directly, ShowPage reports whether the page could be shown: the existing file
    // succeeds and the missing one fails.
    EXPECT_TRUE(PageViewShown()->ShowPage(ProgramDir() + "LONG.QRH", "END", "", ""));
    EXPECT_FALSE(PageViewShown()->ShowPage(ProgramDir() + "NOPAGE.QRH", "", "", ""));

    // A number after @ is a scroll position, and it must be reached exactly.
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/LONG/@120"));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(PageViewShown()->GetPageWnd()->GetScrollPos(), 120);
}

TEST_F(PageView, BackRestoresTheScrollPositionAndPreviousFollowsTheLevel) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/LONG/@"));
    Desktop::PumpUntilIdle();
    // This is the first page opened, so there is nothing to go back to yet.
    EXPECT_FALSE(Enabled(CHTMLView::IDC_PREVIOUS));
    PageViewShown()->GetPageWnd()->ScrollToPosition(90);
    // The current URL follows the scrolling at once, from @ to @90; this is the place that
    // Previous must return to below.
    EXPECT_EQ(std::string(nav->GetCurrentUrl()), "/EXPHELP/LONG/@90");

    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/OTHER/@"));
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Enabled(CHTMLView::IDC_PREVIOUS));
    EXPECT_EQ(PageViewShown()->GetPageWnd()->GetScrollPos(), 0);

    // Previous is the navigator's Back.
    PageViewShown()->SendMessage(
        WM_COMMAND, MAKEWPARAM(CHTMLView::IDC_PREVIOUS, BN_CLICKED),
        reinterpret_cast<LPARAM>(PageViewShown()->GetControl(CHTMLView::IDC_PREVIOUS)->m_hWnd));
    Desktop::PumpUntilIdle();
    ASSERT_NE(PageViewShown(), nullptr);
    CString title;
    PageViewShown()->GetPageWnd()->GetPage().GetTitle(title);
    EXPECT_EQ(std::string(title), "Long Page");
    EXPECT_EQ(PageViewShown()->GetPageWnd()->GetScrollPos(), 90);
    // Back on the first page, Previous has nothing left behind it and is disabled again.
    EXPECT_FALSE(Enabled(CHTMLView::IDC_PREVIOUS));

    // Close leaves the page's level.
    PageViewShown()->SendMessage(
        WM_COMMAND, MAKEWPARAM(CHTMLView::IDC_CLOSE, BN_CLICKED),
        reinterpret_cast<LPARAM>(PageViewShown()->GetControl(CHTMLView::IDC_CLOSE)->m_hWnd));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(ViewClass(), "CPuzzleView");
}

// The view's tool menus (the start page shares the search one) name their
// items as the view's buttons do.
TEST_F(PageView, ToolMenusNameTheirItems) {
    // Each row is a menu, a command in it and the text expected there. List of Bookmarks appears
    // under two command numbers, 32795 and 1216, depending on the menu.
    const struct {
        UINT menu, command;
        const char* text;
    } cases[] = {
        {138, 32796, "Search"},           {138, 32797, "Saved Search Results"},
        {137, 32794, "Add Bookmark"},     {137, 32795, "List of Bookmarks"},
        {483, 32799, "Delete Bookmark"},  {483, 32795, "List of Bookmarks"},
        {163, 1216, "List of Bookmarks"},
    };
    for (const auto& c : cases) {
        CMenu loaded;
        ASSERT_TRUE(loaded.LoadMenu(c.menu)) << c.menu;
        // The loaded resource is only the outer menu; the items are in its first popup.
        CMenu* popup = loaded.GetSubMenu(0);
        ASSERT_NE(popup, nullptr) << c.menu;
        CString text;
        // A command that is not in the popup leaves the text empty, so the comparison below fails
        // for it as well.
        popup->GetMenuString(c.command, text, MF_BYCOMMAND);
        EXPECT_EQ(std::string(text), c.text) << c.menu << " " << c.command;
    }
}

// A tool menu's first item is its greyed title, shown over the list and as
// the list's first line: an item that repeats it, even with an ellipsis or in
// other capitals, reads as the same line twice, the first one dead.
TEST_F(PageView, ToolMenuTitlesAreNotRepeatedByTheirItems) {
    // Reduces a text to what a reader would take as the same line: "Search..." and "SEARCH" both
    // become "search".
    const auto plain = [](CString text) {
        std::string s = text.GetString();
        while (!s.empty() && (s.back() == '.' || s.back() == ' '))
            s.pop_back();
        // The unsigned char parameter matters, as tolower is undefined for negative values, which
        // characters above 127 can have as plain char.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    for (const UINT menu : {133u, 134u, 136u, 137u, 138u, 161u, 162u, 163u, 483u, 484u, 485u}) {
        CMenu loaded;
        ASSERT_TRUE(loaded.LoadMenu(menu)) << menu;
        CMenu* popup = loaded.GetSubMenu(0);
        ASSERT_NE(popup, nullptr) << menu;
        // With only the title in the menu the loop below would compare nothing and pass.
        ASSERT_GT(popup->GetMenuItemCount(), 1u) << menu;
        EXPECT_NE(popup->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u) << menu;
        CString title;
        popup->GetMenuString(0, title, MF_BYPOSITION);
        // Starts at 1, because item 0 is the title itself.
        for (UINT i = 1; i < popup->GetMenuItemCount(); ++i) {
            CString item;
            popup->GetMenuString(i, item, MF_BYPOSITION);
            EXPECT_NE(plain(item), plain(title)) << menu << " item " << i << ": " << item;
        }
    }
}

// A page opened from the search results keeps its words and its place:
// Back from a link followed there returns to both.
TEST_F(PageView, BackToAPageFromTheSearchResultsRestoresItsPlace) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/LONG/@HIGHLIGHT/page"));
    Desktop::PumpUntilIdle();
    ASSERT_NE(PageViewShown(), nullptr);
    PageViewShown()->GetPageWnd()->ScrollToPosition(90);
    // The position is added after the words, so this one URL holds all that Back needs to restore
    // both.
    EXPECT_EQ(std::string(nav->GetCurrentUrl()), "/EXPHELP/LONG/@HIGHLIGHT/page/@90");

    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/OTHER/@"));
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(nav->GoBack(nullptr));
    Desktop::PumpUntilIdle();
    ASSERT_NE(PageViewShown(), nullptr);
    EXPECT_EQ(PageViewShown()->GetPageWnd()->GetScrollPos(), 90);
    // All 121 occurrences of "page" in the body should be tagged again; the limit of 100 leaves
    // some room while still ruling out a partly highlighted page.
    EXPECT_GT(Count(Text(), "STYLE=HIGHLIGHT"), 100) << "the words are highlighted again";
}

TEST_F(PageView, BookmarkAndAttachToggleWithTheBookmarkOfThePage) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/CASH/@"));
    Desktop::PumpUntilIdle();
    // The two buttons take turns: Bookmark shows while the page has no bookmark, Attach while it
    // has one.
    EXPECT_TRUE(Visible(CHTMLView::IDC_BOOKMARK));
    EXPECT_FALSE(Visible(CHTMLView::IDC_ATTACH));
    // Cleared so that the modified flag checked below can only come from adding the bookmark.
    Doc()->SetModifiedFlag(FALSE);

    Command(CHTMLView::ID_ADD_BOOKMARK);
    CBookMarkList* list = Doc()->GetDataObject()->GetBookMarkList();
    ASSERT_EQ(list->GetCount(), 1);
    CString text;
    list->GetTitle(0, text);
    EXPECT_EQ(std::string(text), "Cash Page");
    // The stored location is the page's current URL, here with no number after @ because the page
    // has not been scrolled.
    list->GetLocation(0, text);
    EXPECT_EQ(std::string(text), "/EXPHELP/CASH/@");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(Visible(CHTMLView::IDC_BOOKMARK));
    EXPECT_TRUE(Visible(CHTMLView::IDC_ATTACH));

    // Shown again later, the page knows its bookmark.
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/OTHER/@"));
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Visible(CHTMLView::IDC_BOOKMARK));
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/CASH/@"));
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Visible(CHTMLView::IDC_ATTACH));

    // Deleting is a change the file must keep.
    Doc()->SetModifiedFlag(FALSE);
    Command(CHTMLView::ID_DELETE_BOOKMARK);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Visible(CHTMLView::IDC_BOOKMARK));
    EXPECT_FALSE(Visible(CHTMLView::IDC_ATTACH));
}

TEST_F(PageView, PrintsThePageThroughTheFrameworkLoop) {
    platform::PrinterSettings printer;
    printer.name = "Test PDF";
    printer.pdfFolder = File("pdf");
    std::filesystem::create_directories(printer.pdfFolder);
    // Makes the test printer the only one configured; its output goes to PDF files in a folder
    // that the test can count.
    platform::PrinterList::Configure({printer});
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/LONG/@"));
    Desktop::PumpUntilIdle();
    // The click below does not return while the print dialog is open, so the Enter that accepts it
    // has to be arranged beforehand, to be sent when the dialog's own loop falls idle.
    Desktop::SetIdleHandler([] {
        Desktop::Key(VK_RETURN);
        // The handler removes itself, so Enter is pressed once and cannot reach a later window.
        Desktop::SetIdleHandler(nullptr);
        return true;
    });
    PageViewShown()->SendMessage(
        WM_COMMAND, MAKEWPARAM(CHTMLView::IDC_PRINT, BN_CLICKED),
        reinterpret_cast<LPARAM>(PageViewShown()->GetControl(CHTMLView::IDC_PRINT)->m_hWnd));
    Desktop::PumpUntilIdle();
    // Does nothing if the handler ran, but removes it if no idle moment came, as its captured-free
    // function would otherwise stay installed for later tests.
    Desktop::SetIdleHandler(nullptr);
    int pdfs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(printer.pdfFolder)) {
        // The size limit tells a printed page from an empty or barely begun file.
        EXPECT_GT(std::filesystem::file_size(entry.path()), 1000u);
        ++pdfs;
    }
    EXPECT_EQ(pdfs, 1);
    // The printer list is shared by the whole process, so it is emptied again for the tests that
    // follow.
    platform::PrinterList::Configure({});
}

TEST_F(PageView, TheBookmarkListJumpsAndDeletes) {
    CBookMarkList* list = Doc()->GetDataObject()->GetBookMarkList();
    list->Add("/EXPHELP/OTHER/@", "Other Page", 0);
    list->Add("/EXPHELP/CASH/@", "Cash Page", 0);
    Doc()->SetModifiedFlag(FALSE);
    std::vector<std::string> titles;
    // jumpEnabled starts as true, so the last check also fails if the second script never reads
    // the button.
    bool deleteEnabled = false, jumpEnabled = true;
    // The answer must be waiting before Delete is clicked, since the confirmation box opens inside
    // that click.
    platform::MessageBoxScript::Answer(IDYES);
    // The steps are set before the command because the dialog keeps control until it closes. The
    // first reads the rows and deletes, the second jumps with what is left.
    DialogDriver::Script({
        [&] {
            HWND box = DialogDriver::Control(CBookMarkDlg::IDC_LIST);
            const int count = static_cast<int>(::SendMessage(box, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                // LB_GETTEXT is given no buffer size, so the titles used here must stay below 200
                // characters.
                char text[200] = {};
                ::SendMessage(box, LB_GETTEXT, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(text));
                titles.push_back(text);
            }
            DialogDriver::Click(CBookMarkDlg::IDC_DELETE);
        },
        [&] { DialogDriver::Click(CBookMarkDlg::IDC_JUMPTO); },
    });
    Command(ID_GO_BOOKMARKS);
    // Cash Page was added last but is listed first, so the Delete click falls on it and Jump To
    // then opens Other Page.
    EXPECT_EQ(titles, (std::vector<std::string>{"Cash Page", "Other Page"}));
    // Fatal on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), "Cash Page\n\nDo you want to delete this Bookmark?");
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(std::string(nav->GetCurrentUrl()), "/EXPHELP/OTHER/@");
    EXPECT_EQ(ViewClass(), "CHTMLView");

    // With none left, only Cancel does anything.
    list->RemoveAll();
    // Reads the button states while the dialog is open, then cancels so that the command below can
    // return.
    DialogDriver::Script({
        [&] {
            deleteEnabled = DialogDriver::Enabled(CBookMarkDlg::IDC_DELETE);
            jumpEnabled = DialogDriver::Enabled(CBookMarkDlg::IDC_JUMPTO);
            DialogDriver::Click(CBookMarkDlg::IDC_CANCEL);
        },
    });
    Command(ID_GO_BOOKMARKS);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_FALSE(jumpEnabled);
}

} // namespace page_view_test
