// The "Jump To..." list: which topics it offers, which one it starts on,
// how each way out ends it, and how its rows are measured and marked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "pages/CNavigatorDlg.h"
#include "pages/tests/InterviewDialogFixture.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/MemoryDC.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"

using platform::DialogDriver;

namespace navigator_dlg_test {

// Runs the topic dialog modally over a small scripted interview and checks its rows, its starting
// selection, its results and its drawing. A test loads the script, sets the current question and
// queues a step with DialogDriver::Script before calling DoModal. The step runs while the dialog
// is open, copies what it sees into the test's locals and closes the dialog. Expectations on those
// copies follow once DoModal has returned. The long text is there to make one row too wide for the
// list.
const std::string kLong(180, 'w');

// Topics 1, 3 and 4 lie on the path; 2 and 5 are no topics, and 6 comes
// after a question without rules, where the walk stops.
std::string Script() {
    // Questions are numbered from 1 in the order written here, and the tests expect those numbers
    // as results, so inserting or moving one shifts them. NEXT QUESTION leads from Where through
    // Detail, Sales and Long to Stop.
    return "<INTERVIEW TITLE=\"Startup Test\">"
           "<QUESTION NAME=Where STYLE=TOPIC><Q_HTML>Where it is</Q_HTML>"
           "<NEXT QUESTION=Detail></QUESTION>\n"
           "<QUESTION NAME=Detail><Q_HTML>Detail</Q_HTML><NEXT QUESTION=Sales></QUESTION>\n"
           "<QUESTION NAME=Sales STYLE=TOPIC><Q_HTML>How {COMPANY} sells</Q_HTML>"
           "<NEXT QUESTION=Long></QUESTION>\n"
           "<QUESTION NAME=Long STYLE=TOPIC><Q_HTML>" +
           kLong +
           "</Q_HTML><NEXT QUESTION=Stop></QUESTION>\n"
           "<QUESTION NAME=Stop><Q_HTML>Stop</Q_HTML></QUESTION>\n"
           "<QUESTION NAME=Beyond STYLE=TOPIC><Q_HTML>Beyond</Q_HTML></QUESTION>\n";
}

// Makes OnDrawItem callable from outside the class, so that DrawRows can hand it a draw request
// with a DC of the test's choosing.
class ProbedNavigatorDlg : public CNavigatorDlg {
public:
    using CNavigatorDlg::CNavigatorDlg;
    using CNavigatorDlg::OnDrawItem;
};

struct Row {
    std::string text;
    // The question's number, kept as the row's item data. It differs from the list index: row 1
    // holds question 3.
    int number;
    int height;
};

class NavigatorDlg : public InterviewDialogFixture {
protected:
    // Reads the rows from the live list box, so it must be called from a step, while the dialog is
    // open.
    static std::vector<Row> Rows() {
        HWND list = DialogDriver::Control(CNavigatorDlg::IDC_TOPICS);
        std::vector<Row> rows;
        const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT takes no buffer size, so a row's text and its closing NUL must fit in
            // here; the longest topic used has 180 characters.
            char text[400] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            rows.push_back({text, static_cast<int>(::SendMessage(list, LB_GETITEMDATA, i, 0)),
                            static_cast<int>(
                                ::SendMessage(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0))});
        }
        return rows;
    }
    // Gives the selected row's index, or -1 (LB_ERR) when no row is selected. Like Rows, it needs
    // the open dialog.
    static int Selected() {
        return static_cast<int>(
            ::SendMessage(DialogDriver::Control(CNavigatorDlg::IDC_TOPICS), LB_GETCURSEL, 0, 0));
    }
    // The number is passed on as item data without being checked against the list, so it must be
    // the question that the row really holds. The DC stays the caller's.
    struct DrawnRow {
        int row;
        int number;
        CDC* dc;
    };
    // Runs the dialog, drawing each row whole into its own DC as the list
    // would, then cancels it.
    void DrawRows(const RECT& item, const std::vector<DrawnRow>& rows) {
        ProbedNavigatorDlg dlg(&script, &owner);
        DialogDriver::Script({[&] {
            // Zeroed first, so itemState stays 0 and each row is drawn neither selected nor
            // focused.
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTBOX;
            dis.CtlID = CNavigatorDlg::IDC_TOPICS;
            dis.hwndItem = DialogDriver::Control(CNavigatorDlg::IDC_TOPICS);
            dis.rcItem = item;
            dis.itemAction = ODA_DRAWENTIRE;
            // Every row gets the same rectangle, which works because each one has its own DC.
            for (const DrawnRow& row : rows) {
                dis.itemID = static_cast<UINT>(row.row);
                dis.itemData = static_cast<ULONG_PTR>(row.number);
                dis.hDC = row.dc->GetSafeHdc();
                dlg.OnDrawItem(CNavigatorDlg::IDC_TOPICS, &dis);
            }
            DialogDriver::Click(CNavigatorDlg::IDC_NAV_CANCEL);
        }});
        dlg.DoModal();
    }
};

TEST_F(NavigatorDlg, ListsTheReachableTopicsExpandedWithATitle) {
    // This answer fills {COMPANY} in topic 3. Without it the row reads "How  sells", with two
    // spaces.
    AnswerCompany("Acme");
    LoadScript(Script());
    script.SetCurrentQuestion(1);
    std::vector<Row> rows;
    std::string title;
    // The handles are only compared after the dialog has closed, never used as windows again.
    HWND focus = nullptr, list = nullptr;
    DialogDriver::Script({[&] {
        rows = Rows();
        title = DialogDriver::Text(CNavigatorDlg::IDC_TITLE);
        focus = ::GetFocus();
        list = DialogDriver::Control(CNavigatorDlg::IDC_TOPICS);
        DialogDriver::Click(CNavigatorDlg::IDC_JUMP_TO);
    }});
    CNavigatorDlg dlg(&script, &owner);
    // Question 1 is current and a topic, so its row starts out selected and Jump To returns its
    // number.
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(title, "Questions In Startup Test...");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "Where it is");
    EXPECT_EQ(rows[1].text, "How Acme sells");
    EXPECT_EQ(rows[2].text, kLong);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[1].number, 3);
    EXPECT_EQ(rows[2].number, 4);
    // A row too wide for the list takes two lines of the font.
    EXPECT_GT(rows[0].height, 0);
    EXPECT_EQ(rows[1].height, rows[0].height);
    EXPECT_EQ(rows[2].height, 2 * rows[0].height);
    EXPECT_EQ(focus, list);
}

// The title picture is drawn in its own size at its place: with the
// program's dialog and pictures it stays inside that place and leaves the
// line that names the interview readable beneath it.
TEST_F(NavigatorDlg, TheTitlePictureFitsItsPlaceAboveTheInterviewsName) {
    LoadScript(Script());
    CBMPImage title;
    ASSERT_TRUE(pictures.LoadBitmap("NAVIGATOR_TITLE", title));
    // Taken as screen rectangles and then mapped, as two corner points each, into the dialog's
    // client coordinates. This happens inside the step because the controls exist only while the
    // dialog runs.
    RECT place{}, name{};
    CNavigatorDlg dlg(&script, &owner);
    DialogDriver::Script({[&] {
        HWND dialog = dlg.GetSafeHwnd();
        ::GetWindowRect(DialogDriver::Control(CNavigatorDlg::IDC_TITLE_PICTURE), &place);
        ::GetWindowRect(DialogDriver::Control(CNavigatorDlg::IDC_TITLE), &name);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&name), 2);
        DialogDriver::Click(CNavigatorDlg::IDC_NAV_CANCEL);
    }});
    dlg.DoModal();
    EXPECT_LE(place.top + title.GetHeight(), name.top);
    EXPECT_LE(place.top + title.GetHeight(), place.bottom);
    EXPECT_LE(place.left + title.GetWidth(), place.right);
}

// The starting row is the last listed topic whose number is not above the current question. With
// topics 1, 3 and 4, question 2 falls back to topic 1 in row 0, and question 5 to topic 4 in row
// 2.
TEST_F(NavigatorDlg, StartsOnTheCurrentTopicOrTheOneBeforeIt) {
    LoadScript(Script());
    const struct {
        WORD current;
        int selected; // list row, -1 none
        int result;   // of Jump To
    } cases[] = {
        {1, 0, 1},                        // a topic itself
        {2, 0, 1},                        // between topics: the one before
        {3, 1, 3},  {4, 2, 4}, {5, 2, 4}, // past the last listed topic: the last
        {0, -1, 0},                       // before the first: nothing, and Jump To gives 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        script.SetCurrentQuestion(c.current);
        // Neither a row nor the -1 for no selection, so a step that never ran can't pass for a
        // result.
        int selected = -2;
        DialogDriver::Script({[&] {
            selected = Selected();
            DialogDriver::Click(CNavigatorDlg::IDC_JUMP_TO);
        }});
        CNavigatorDlg dlg(&script, &owner);
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(NavigatorDlg, EveryWayOutEndsWithCancelAndEveryChoiceWithItsQuestion) {
    LoadScript(Script());
    script.SetCurrentQuestion(1);
    // Finds a screen point 30 pixels in from the row's left edge and halfway down it. It asks the
    // list for the row's rectangle, so it is called inside the step.
    auto listPoint = [](int row) {
        HWND list = DialogDriver::Control(CNavigatorDlg::IDC_TOPICS);
        RECT r{};
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return platform::Desktop::ScreenPoint(list, r.left + 30, (r.top + r.bottom) / 2);
    };
    // The four ways of cancelling share one result, which differs from every question number in
    // the script. Enter takes the starting row, question 1.
    const struct {
        const char* way;
        std::function<void()> step;
        INT_PTR result;
    } cases[] = {
        {"Cancel", [] { DialogDriver::Click(CNavigatorDlg::IDC_NAV_CANCEL); }, 1091},
        {"Esc", [] { DialogDriver::Key(VK_ESCAPE); }, 1091},
        {"close box", [] { ::SendMessage(DialogDriver::Active(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         1091},
        {"WM_CLOSE", [] { ::SendMessage(DialogDriver::Active(), WM_CLOSE, 0, 0); }, 1091},
        {"Enter", [] { DialogDriver::Key(VK_RETURN); }, 1},
        {"double-click",
         [&] {
             // Row 1 holds question 3, hence the result below.
             const POINT p = listPoint(1);
             platform::Desktop::DoubleClick(p.x, p.y);
         },
         3},
        {"arrow then Jump To",
         [] {
             // Two presses move from row 0 to row 2, which holds question 4.
             DialogDriver::Key(VK_DOWN);
             DialogDriver::Key(VK_DOWN);
             DialogDriver::Click(CNavigatorDlg::IDC_JUMP_TO);
         },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        DialogDriver::Script({c.step});
        CNavigatorDlg dlg(&script, &owner);
        EXPECT_EQ(dlg.DoModal(), c.result);
        // Shows that the step really ran, so the result came from the way out being tried.
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    }
}

// Neither question has STYLE=TOPIC, so no row is listed or selected, and Jump To returns 0 as it
// does before the first topic.
TEST_F(NavigatorDlg, AScriptWithoutTopicsGivesAnEmptyListAndZero) {
    LoadScript("<INTERVIEW TITLE=\"Plain\"><QUESTION NAME=A><Q_HTML>A</Q_HTML>"
               "<NEXT QUESTION=B></QUESTION><QUESTION NAME=B><Q_HTML>B</Q_HTML></QUESTION>");
    script.SetCurrentQuestion(1);
    // A value the list can't give here, so the zero checked below must come from the step.
    size_t count = 99;
    DialogDriver::Script({[&] {
        count = Rows().size();
        DialogDriver::Click(CNavigatorDlg::IDC_JUMP_TO);
    }});
    CNavigatorDlg dlg(&script, &owner);
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(count, 0u);
}

TEST_F(NavigatorDlg, ShownTopicsGetTheCheckmarkAndOthersTheArrow) {
    LoadScript(Script());
    script.SetCurrentQuestion(1);
    script.MarkShown(); // question 1 only
    CRecordingDC shown, unshown;
    // Each row is paired with its own question: row 0 with the shown question 1, row 1 with
    // question 3, which was not marked.
    DrawRows(RECT{0, 10, 300, 26}, {{0, 1, &shown}, {1, 3, &unshown}});
    SCOPED_TRACE(shown.Text() + "----\n" + unshown.Text());
    EXPECT_NE(shown.Text().find("Where it is"), std::string::npos);
    EXPECT_NE(unshown.Text().find("How  sells"), std::string::npos);
    EXPECT_NE(shown.Text(), unshown.Text());
}

// On screen, a shown topic starts with the checkmark picture and another one
// with the arrow picture.
TEST_F(NavigatorDlg, ShownTopicsShowTheCheckmarkPictureAndOthersTheArrow) {
    LoadScript(Script());
    script.SetCurrentQuestion(1);
    script.MarkShown(); // question 1 only
    CBMPImage check, arrow;
    ASSERT_TRUE(pictures.LoadBitmap("CHECKMARK", check));
    ASSERT_TRUE(pictures.LoadBitmap("BOOKMRK_ARROW", arrow));
    // One width and height serve both pictures in the comparisons below, so the widths must be
    // equal.
    const int w = check.GetWidth(), h = check.GetHeight();
    ASSERT_GT(w, 0);
    ASSERT_EQ(arrow.GetWidth(), w);
    // What each picture looks like over the list's background.
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    platform::MemoryDC checkAlone(w, h, window), arrowAlone(w, h, window);
    check.DrawTransparent(&checkAlone.dc, 0, 0, w, h, 0, 0, CBMPButton::kKeyColour);
    arrow.DrawTransparent(&arrowAlone.dc, 0, 0, w, h, 0, 0, CBMPButton::kKeyColour);
    // Compares only the top left w by h pixels, where the picture belongs, so the topic's text
    // further right plays no part.
    const auto same = [w, h](CDC& a, CDC& b) {
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differ += a.GetPixel(x, y) != b.GetPixel(x, y);
        return differ == 0;
    };
    // Were the pictures alike, the last two checks would pass whichever one a row drew.
    ASSERT_FALSE(same(checkAlone.dc, arrowAlone.dc)) << "the two pictures differ";

    // Filled with a colour unlike the list's background, so a match also proves that the row
    // paints its background before the picture.
    platform::MemoryDC shown(300, h, RGB(1, 2, 3)), unshown(300, h, RGB(1, 2, 3));
    // The row is exactly as high as the picture, so the picture must start at the top edge to
    // match.
    DrawRows(RECT{0, 0, 300, h}, {{0, 1, &shown.dc}, {1, 3, &unshown.dc}});
    EXPECT_TRUE(same(shown.dc, checkAlone.dc));
    EXPECT_TRUE(same(unshown.dc, arrowAlone.dc));
}

} // namespace navigator_dlg_test
