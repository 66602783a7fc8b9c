// A busy owner's long day on the sample business, in the real frame on the
// stand-in module and the program folder's content: each use is repeated
// many times, and the platform's handle tables (windows, timers, hooks,
// menus, drawing objects, global blocks) must hold as much after the last
// round as after the first.  A table that grows names the use that forgot
// to give something back.
#include <filesystem>
#include <functional>
#include <string>

#include "app/CPuzzleView.h"
#include "app/testing/QORProgramFixture.h"
#include "controls/CBMPButton.h"
#include "controls/CPopupMenu.h"
#include "pages/CHTMLPage.h"
#include "pages/CHTMLView.h"
#include "pages/CHTMLWnd.h"
#include "pages/CInterviewWin.h"
#include "pages/CSearchDlg.h"
#include "platform/framework/AfxRes.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/HandleCounts.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"
#include "todo/CToDoListView.h"

namespace long_day_test {

namespace fs = std::filesystem;
using platform::Desktop;
using platform::DialogDriver;
using platform::HandleCounts;

// A test hands Repeat one use as a lambda. The lambda has to leave the program in the view and
// state it started from, because the handle counts before and after are compared exactly. What a
// use needs only once, such as an open form, is set up before Repeat.
class LongDay : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        UseSampleProgram(QOR_APP_BIN_DIR, "Day.qor");
        ASSERT_TRUE(Start({std::string(WinFile("Day.qor"))}));
        // With the frame at 0,0 and 640 by 480, fixed points such as the wheel's 300,250 fall
        // inside it on every run.
        Frame()->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        Desktop::PumpUntilIdle();
    }
    bool Go(const char* path) {
        const BOOL shown = Doc()->GetNavigator()->Navigate(nullptr, path);
        // Work still waiting in the message queue is finished here, so the next step or handle
        // count does not catch a half-made view.
        Desktop::PumpUntilIdle();
        return shown != FALSE;
    }
    // Runs `use` twice to settle what the first uses keep for good (a
    // dialog shows the first search's hits only when it opens again), takes
    // the counts, runs it `times` more, and expects the same counts back.
    void Repeat(int times, const std::function<void()>& use) {
        use();
        use();
        const HandleCounts before = HandleCounts::Now();
        // The counted rounds come on top of the two settling ones: Repeat(10, ...) runs the use 12
        // times.
        for (int i = 0; i < times; ++i) {
            use();
            // A failed ASSERT inside the lambda returns only from the lambda, so without this
            // check the remaining rounds would run on in a broken state.
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // A count that fell fails the test just as one that grew. As an EXPECT, it lets a test
        // that calls Repeat several times go on to its next use.
        EXPECT_EQ(HandleCounts::Now(), before);
    }
};

TEST_F(LongDay, EachFormOpensAndClosesAgainAndAgain) {
    Repeat(10, [&] {
        for (int form : {1, 2, 5, 109, 115, 116, 117}) {
            const std::string path = "/FORM/" + std::to_string(form) + "/1";
            Go(path.c_str());
            // Going back to the list closes the form, so each round ends on the same view
            // whichever form came last.
            Go("/FORMSLIST");
        }
    });
}

TEST_F(LongDay, FormPreviewOpensAndClosesAgainAndAgain) {
    ASSERT_TRUE(Go("/FORM/2/1"));
    Repeat(10, [&] {
        View()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        Desktop::PumpUntilIdle();
        // Without the view checks, a command that did nothing would pass, since unchanged views
        // also leave the counts unchanged.
        ASSERT_EQ(ViewClass(), "CFormPreviewView");
        Command(AFX_ID_PREVIEW_CLOSE);
        ASSERT_EQ(ViewClass(), "CEVFormView");
    });
}

// The menu bar stays while a form's preview shows: going elsewhere by it
// takes the preview down with the form and the print view hidden behind it.
TEST_F(LongDay, FormPreviewLeftByTheMenu) {
    ASSERT_TRUE(Go("/FORM/2/1"));
    Repeat(10, [&] {
        View()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        Desktop::PumpUntilIdle();
        ASSERT_EQ(ViewClass(), "CFormPreviewView");
        Command(ID_GO_FORMS_LIST);
        ASSERT_EQ(ViewClass(), "CFormsListView");
        // The menu command left the form, so it is opened again: the next round sends its preview
        // command to this view, and the counts are compared with the form open.
        ASSERT_TRUE(Go("/FORM/2/1"));
    });
}

TEST_F(LongDay, PagesAndPreviewsAgainAndAgain) {
    Repeat(20, [&] {
        Go("/EXPHELP/F203/@");
        Go("/EXPHELP/TAGTOUR/@");
        Go("/PREVIEW/LONGPAGE/@");
        Go("/CPuzzleView");
    });
}

TEST_F(LongDay, TheToDoListScrollsAgainAndAgain) {
    ASSERT_TRUE(Go("/TODOLIST"));
    Repeat(5, [&] {
        // Keys and wheel go as far up as they went down, so rounds do not drift along the list.
        for (int i = 0; i < 40; ++i)
            Desktop::Key(VK_DOWN);
        for (int i = 0; i < 40; ++i)
            Desktop::Key(VK_UP);
        Desktop::Wheel(300, 250, -5);
        Desktop::Wheel(300, 250, 5);
        Desktop::PumpUntilIdle();
    });
}

TEST_F(LongDay, DialogsOpenAndCloseAgainAndAgain) {
    // The casts give the braced list a single element type, which the range loop needs in order to
    // deduce it.
    for (UINT id :
         {UINT(ID_APP_ABOUT), UINT(ID_GO_BOOKMARKS), UINT(ID_GO_SEARCH), UINT(ID_SETUP_BROWSER),
          UINT(ID_SETUP_LETTERS), UINT(ID_PRINT_DOWNLOADED_FORMS)}) {
        SCOPED_TRACE(id);
        // Each command gets its own settling rounds and starting counts, so a growing table points
        // to one dialog.
        Repeat(10, [&] {
            // The Esc is queued before the command because the dialog runs inside it. A step left
            // over afterwards means that no dialog came to take it.
            DialogDriver::Script({[] { DialogDriver::Key(VK_ESCAPE); }});
            Command(id);
            ASSERT_EQ(DialogDriver::StepsLeft(), 0);
        });
    }
}

TEST_F(LongDay, SearchesAgainAndAgain) {
    Repeat(10, [&] {
        DialogDriver::Script({[] {
                                  ::SetWindowText(DialogDriver::Control(CSearchDlg::IDC_WORD1),
                                                  "cash");
                                  DialogDriver::Click(CSearchDlg::IDC_BEGIN);
                              },
                              [] { DialogDriver::Click(CSearchDlg::IDC_CANCEL); }});
        Command(ID_GO_SEARCH);
        ASSERT_EQ(DialogDriver::StepsLeft(), 0);
    });
}

TEST_F(LongDay, BusinessFilesOpenOneAfterAnother) {
    for (int i = 0; i < 6; ++i)
        fs::copy_file(fs::path(QOR_APP_BIN_DIR) / "Sample.qor",
                      File("B" + std::to_string(i) + ".qor"));
    int n = 0;
    // Rounds must be a multiple of the six files. The settling rounds open B0 and B1, the twelve
    // counted ones B2 to B5, B0 to B5, then B0 and B1, so B1 is the open file at both counts.
    Repeat(12, [&] {
        ASSERT_NE(app->OpenDocumentFile(WinFile("B" + std::to_string(n++ % 6) + ".qor")), nullptr);
        Desktop::PumpUntilIdle();
    });
}

TEST_F(LongDay, TheDaysGoByIdle) {
    Repeat(5, [&] {
        // Ten minutes of every timer, then the rest of the day at once.
        Desktop::Advance(10 * 60 * 1000);
        // 1,430 minutes are 85,800,000 ms; with the 600,000 ms above that makes 86,400,000,
        // exactly one day a round.
        platform::Clock::Advance((24 * 60 - 10) * 60 * 1000);
        Desktop::PumpUntilIdle();
    });
}

TEST_F(LongDay, StartPageHintsAndToolMenusAgainAndAgain) {
    ASSERT_TRUE(Go("/CPuzzleView"));
    auto* view = dynamic_cast<CPuzzleView*>(View());
    ASSERT_NE(view, nullptr);
    Repeat(5, [&] {
        for (UINT id = 1048; id <= 1068; ++id) {
            view->SendMessage(WM_BUTTON_HINT, id, 1);
            Desktop::PumpUntilIdle();
            view->SendMessage(WM_BUTTON_HINT, id, 0);
            Desktop::PumpUntilIdle();
        }
        for (UINT id = 1069; id <= 1074; ++id) {
            CBMPButton* tool = view->GetButton(id);
            // An id without a button is skipped before anything is scripted, as no menu would open
            // to use up the Esc.
            if (!tool)
                continue;
            DialogDriver::Script({[] { Desktop::Key(VK_ESCAPE); }});
            view->SendMessage(WM_BUTTON_HINT, id, 1);
            Desktop::PumpUntilIdle();
            ASSERT_EQ(DialogDriver::StepsLeft(), 0);
        }
    });
}

TEST_F(LongDay, AnInterviewThroughAndBackAgainAndAgain) {
    Repeat(5, [&] {
        ASSERT_TRUE(Go("/CInterviewWin/I0QOUSEI.IVW/1/1"));
        ASSERT_EQ(ViewClass(), "CInterviewWin");
        // The view is checked before each click because Next can leave the interview, and its
        // button with it. The limit of 8 ends the loop if the interview stays.
        for (int i = 0; i < 8 && ViewClass() == "CInterviewWin"; ++i)
            ClickMiddle(View()->GetDlgItem(CInterviewWin::IDC_NEXT));
        for (int i = 0; i < 8 && ViewClass() == "CInterviewWin"; ++i)
            ClickMiddle(View()->GetDlgItem(CInterviewWin::IDC_BACK));
        Go("/CPuzzleView");
    });
}

TEST_F(LongDay, PageLinksNotesAndBookmarksAgainAndAgain) {
    Repeat(10, [&] {
        ASSERT_TRUE(Go("/EXPHELP/F203/@"));
        auto* page = dynamic_cast<CHTMLWnd*>(View()->GetDlgItem(CHTMLView::IDC_PAGE));
        ASSERT_NE(page, nullptr);
        const int links = page->GetLinkCount();
        for (int link = 1; link <= links; ++link) {
            // The link followed before may have replaced the view, so the page is opened again and
            // its pointer fetched anew.
            ASSERT_TRUE(Go("/EXPHELP/F203/@"));
            page = dynamic_cast<CHTMLWnd*>(View()->GetDlgItem(CHTMLView::IDC_PAGE));
            ASSERT_NE(page, nullptr);
            // A pop-up note waits in a loop of its own until Esc.
            if (page->GetPage().IsPopupLink(link))
                DialogDriver::Script({[] { Desktop::Key(VK_ESCAPE); }});
            page->FollowLink(link);
            Desktop::PumpUntilIdle();
            ASSERT_EQ(DialogDriver::StepsLeft(), 0);
        }
        ASSERT_TRUE(Go("/EXPHELP/F203/@"));
        View()->SendMessage(WM_COMMAND, CHTMLView::ID_ADD_BOOKMARK);
        Desktop::PumpUntilIdle();
        // Deleting the bookmark just added keeps the list from growing with the rounds.
        View()->SendMessage(WM_COMMAND, CHTMLView::ID_DELETE_BOOKMARK);
        Desktop::PumpUntilIdle();
        for (int i = 0; i < 30; ++i)
            Desktop::Key(VK_NEXT);
        for (int i = 0; i < 30; ++i)
            Desktop::Key(VK_PRIOR);
        Desktop::PumpUntilIdle();
    });
}

TEST_F(LongDay, TheFieldsOfAFormAreSteppedThroughAgainAndAgain) {
    ASSERT_TRUE(Go("/FORM/2/1"));
    Repeat(5, [&] {
        for (int i = 0; i < 40; ++i)
            Desktop::Key(VK_TAB);
        for (int i = 0; i < 40; ++i)
            Desktop::Key(VK_TAB, Desktop::Shift);
        Desktop::PumpUntilIdle();
    });
}

TEST_F(LongDay, ToDoItemsAddedNotedAndDeletedAgainAndAgain) {
    ASSERT_TRUE(Go("/TODOLIST"));
    ASSERT_EQ(ViewClass(), "CToDoListView");
    // The second argument is the number of Esc steps the button's windows should use up; 0 means
    // that it opens none that waits for a step.
    auto press = [&](UINT id, int escapes) {
        CWnd* button = View()->GetDlgItem(static_cast<int>(id));
        ASSERT_NE(button, nullptr) << id;
        std::vector<std::function<void()>> steps;
        for (int i = 0; i < escapes; ++i)
            steps.push_back([] { Desktop::Key(VK_ESCAPE); });
        DialogDriver::Script(steps);
        ClickMiddle(button);
        ASSERT_EQ(DialogDriver::StepsLeft(), 0);
    };
    Repeat(5, [&] {
        press(CToDoListView::IDC_ADD, 0);
        Desktop::Type("Order more receipt books");
        Desktop::Key(VK_RETURN);
        Desktop::PumpUntilIdle();
        press(CToDoListView::IDC_NOTES, 1);
        press(CToDoListView::IDC_COMPLETE, 0);
        press(CToDoListView::IDC_UNCOMPLETE, 0);
        press(CToDoListView::IDC_OPTIONS, 1);
        // The answer is set before the click, since the question is asked while the click is still
        // being handled.
        platform::MessageBoxScript::Answer(IDYES);
        press(CToDoListView::IDC_DELETE, 0);
    });
}

TEST_F(LongDay, HelpOpensAndClosesAgainAndAgain) {
    Repeat(10, [&] {
        Command(ID_HELP_FINDER);
        ASSERT_TRUE(app->IsHelpShown());
        // Help stays open after its command returns, so Esc is sent directly here instead of being
        // scripted beforehand.
        Desktop::Key(VK_ESCAPE);
        Desktop::PumpUntilIdle();
        ASSERT_FALSE(app->IsHelpShown());
    });
}

// A printout leaves nothing behind in the temporary folder.
TEST_F(LongDay, TheToDoListPrintsAgainAndAgain) {
    fs::create_directories(Dir() + "tmp");
    // The variable points to a new, empty folder before the first printout, so whatever is found
    // there at the end came from the five printouts.
    Keep("TMPDIR", Dir() + "tmp");
    ASSERT_TRUE(Go("/TODOLIST"));
    Repeat(3, [&] { ClickMiddle(View()->GetDlgItem(CToDoListView::IDC_PRINT)); });
    EXPECT_TRUE(fs::is_empty(Dir() + "tmp"));
}

} // namespace long_day_test
