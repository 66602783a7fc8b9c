/*
 * Scripts the to-do options wizard through its four pages and checks what it leaves in the list,
 * the shared sort settings, the ini file and on the screen. Each test hands a list of steps to
 * Run, which queues them, opens the wizard modally and returns its result once a step has closed
 * it. Control 1003 moves forward through pages 147, 148, 149 and 150, and its fourth press ends
 * with IDOK, while 1030 cancels. State that exists only while the wizard is up is captured inside
 * a step and checked after Run returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CQORDataObject.h"
#include "app/testing/QORProgramFixture.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/core/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/TopLevelView.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowSystem.h"
#include "todo/CToDoOptions.h"
#include "todo/store/CToDoItemList.h"

using platform::Desktop;
using platform::DialogDriver;

namespace to_do_options_test {

// The wizard over the document's list, with the program's pictures.
class ToDoOptionsTest : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        UseSamplePictures(QOR_APP_BIN_DIR);
        TurnRemindersOff();
        ASSERT_TRUE(Start());
        // The sort settings are read through static getters, so a value left by an earlier test
        // could carry over. List() goes through the document, so this part follows Start.
        CToDoItemList::SetAscendingDate(TRUE);
        List()->SetPrimarySort(CToDoItemList::SORT_TEXT);
    }
    std::string IniPath() const { return Dir() + "windows/qor.ini"; }
    CToDoItemList* List() const { return Doc()->GetDataObject()->GetToDoList(); }
    // The script is queued before DoModal because that call blocks until the wizard closes, so the
    // last step has to close it. Steps may capture a test's locals by reference, since they run
    // before Run returns. A nonzero StepsLeft means the wizard closed before the script was
    // through.
    INT_PTR Run(std::vector<std::function<void()>> steps) {
        DialogDriver::Script(std::move(steps));
        CToDoOptions options(Frame());
        options.SetWizardMode();
        const INT_PTR result = options.DoModal();
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
        return result;
    }
    // The id is captured by value because the step runs long after this call has returned.
    static std::function<void()> Click(int id) {
        return [id] { DialogDriver::Click(id); };
    }
    // Gives the zero-based index of the chosen entry, or -1 (CB_ERR) when the combo box has no
    // selection.
    static int Selection(int id) {
        return static_cast<int>(::SendMessage(DialogDriver::Control(id), CB_GETCURSEL, 0, 0));
    }
    // The page on show, by a control only it has.
    static int Page() {
        // Both tests are needed: a control can exist while it is hidden. 148 is the fallback, so
        // it is also the answer when none of the three marker controls is visible.
        if (DialogDriver::Control(1016) && ::IsWindowVisible(DialogDriver::Control(1016)))
            return 147;
        if (DialogDriver::Control(1023) && ::IsWindowVisible(DialogDriver::Control(1023)))
            return 149;
        if (DialogDriver::Control(1033) && ::IsWindowVisible(DialogDriver::Control(1033)))
            return 150;
        return 148;
    }
};

TEST_F(ToDoOptionsTest, NextBackAndDoneWriteTheSettingsInOrder) {
    std::vector<int> pages;
    // Calling page() only builds a step; Page() is read when that step runs, not while the script
    // is being put together.
    auto page = [&] { return [&] { pages.push_back(Page()); }; };
    // Control ids are reused between pages, so a click means something only together with the page
    // on show: 1006 is the due date on 147 but descending on 148, and 1005 is a check box on 149
    // but a list on 150. Adding or removing a page turn changes what the later clicks hit.
    const INT_PTR result = Run({
        page(),
        [] { EXPECT_FALSE(DialogDriver::Enabled(1004)) << "no way back from the first page"; },
        Click(1006), // sort by due date
        Click(1003),
        page(),
        Click(1004),
        page(),
        Click(1003),
        Click(1006), // descending
        Click(1003),
        page(),
        Click(1024), // remove done items
        Click(1005), // the count off
        Click(1003),
        page(),
        [] { DialogDriver::Choose(1005, "5"); },
        [] { DialogDriver::Choose(1026, "Week(s)"); },
        Click(1033), // reminders on
        [this] { std::filesystem::remove(IniPath()); },
        Click(1003),
    });
    EXPECT_EQ(result, IDOK);
    // The second visit to 148, where descending is chosen, records nothing, so 147 is followed
    // directly by 149.
    EXPECT_EQ(pages, (std::vector<int>{147, 148, 147, 149, 150}));
    EXPECT_EQ(CToDoItemList::GetPrimarySort(), 1);
    EXPECT_FALSE(CToDoItemList::GetAscendingDate());
    EXPECT_TRUE(List()->GetRemoveDoneItems());
    EXPECT_FALSE(List()->GetDisplayCount());
    EXPECT_EQ(List()->GetReminderUnits(), 5);
    EXPECT_EQ(List()->GetReminderType(), 1);
    EXPECT_TRUE(List()->GetUseReminders());
    // The file was deleted just before the last click, so what is read here was written by
    // finishing the wizard. With the old file in place, existing keys would be updated where they
    // stood and the order would prove nothing.
    const std::string ini = ReadBytes(IniPath());
    const char* keys[] = {"Use Reminders=1",  "Reminder Units=5",   "Reminder Type=1",
                          "Ascending Date=0", "Display ToDo=0",     "Primary Sort=1",
                          "Secondary Sort=0", "Item Second=1",      "Due Second=0",
                          "Done Second=0",    "Remove Done Items=1"};
    size_t at = 0;
    for (const char* key : keys) {
        // The search starts from the top each time, so a misplaced key is reported as out of order
        // instead of missing.
        const size_t found = ini.find(key);
        ASSERT_NE(found, std::string::npos) << key << "\n" << ini;
        EXPECT_GE(found, at) << key << " out of order";
        at = found;
    }
}

// The wizard draws its own pictures in place of a caption, but it is a
// dialog all the same: the desktop keeps it above the list's frame and moves
// it along, not a tip floating over every window (the help opened from it
// among them) and left behind when the frame moves.
TEST_F(ToDoOptionsTest, TheWizardIsADialogOfTheDesktopOverTheFrame) {
    platform::TopLevelView seen;
    Run({
        [&] {
            // The desktop's view of the wizard has to be copied while it is open, because its
            // window is gone once Run returns.
            for (const platform::TopLevelView& v : platform::WindowSystem::Get().TopLevelViews())
                if (v.hwnd == DialogDriver::Active())
                    seen = v;
        },
        Click(1030), // cancel
    });
    ASSERT_NE(seen.hwnd, nullptr);
    EXPECT_EQ(seen.kind, platform::TopLevelView::PlainDialog);
    EXPECT_EQ(seen.owner, Frame()->m_hWnd);
    EXPECT_TRUE(platform::TopLevelView::Managed(seen.kind));
}

// The sort, date, viewing and reminder choices are bare radio and check
// pictures: each shows its words beside it, or the user cannot tell them
// apart (an arrow alone does not say which way the dates run).
TEST_F(ToDoOptionsTest, EveryChoiceShowsWhatItChooses) {
    std::vector<std::string> missing;
    auto labelled = [&](std::initializer_list<int> ids) {
        // Copying an initializer_list does not copy its elements. The array behind ids lasts until
        // the end of the full expression that calls labelled, so those calls must stay inside the
        // call to Run.
        return [&missing, ids] {
            for (int id : ids) {
                auto* button =
                    dynamic_cast<CBMPButton*>(CWnd::FromHandlePermanent(DialogDriver::Control(id)));
                // A missing control, one of another class and a button with an empty caption area
                // all count as missing, recorded for example as "148:1005".
                if (!button || button->GetCaptionRect().IsRectEmpty())
                    missing.push_back(std::to_string(Page()) + ":" + std::to_string(id));
            }
        };
    };
    Run({labelled({1005, 1006, 1008}), Click(1003), labelled({1005, 1006}), Click(1003),
         labelled({1023, 1024, 1005}), Click(1003), labelled({1033}), Click(1030)});
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// What of a library picture, drawn with its key colour left out, shows at
// a spot of the screen.
struct PictureOnScreen {
    // Counts the picture's pixels that are not in the key colour; matching counts those of them
    // whose screen pixel has the same colour, so it never exceeds inked.
    int inked = 0;
    int matching = 0;
};

PictureOnScreen LookFor(const CBMPLibrary& library, const char* name, POINT at) {
    PictureOnScreen seen;
    CBMPImage picture;
    // A picture that fails to load gives zero for both counts, which would compare equal, so
    // callers must also check that inked is above zero.
    if (!library.LoadBitmap(name, picture))
        return seen;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The bitmap must be selected into a device context for its pixels to be read. The old one
    // goes back before picture is destroyed, since a bitmap still selected cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory.m_hDC, picture.GetBitmap());
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const COLORREF c = memory.GetPixel(x, y);
            if (c == RGB(255, 0, 255))
                continue;
            ++seen.inked;
            // With the picture at (100, 50), its pixel (3, 2) is compared with screen pixel (103,
            // 52).
            seen.matching += Desktop::Pixel(at.x + x, at.y + y) == c;
        }
    ::SelectObject(memory.m_hDC, old);
    return seen;
}

// Every page shows the sheet's three decorations at its places; the date
// and viewing pages show their own pictures beside them.
TEST_F(ToDoOptionsTest, EveryPageShowsTheSheetsDecorationsAndItsOwnPictures) {
    struct Expected {
        int page;
        int place;
        const char* picture;
        // Drawn in one column 8 pixels right of the wider of the two date
        // choices, not on the place.
        bool besideTheRight;
    };
    const Expected expected[] = {
        {147, 1029, "OPT3", false},           {147, 1034, "OPT4", false},
        {147, 1028, "OPT2", false},           {148, 1029, "OPT3", false},
        {148, 1034, "OPT4", false},           {148, 1028, "OPT2", false},
        {148, 1005, "TODO_OPT_PG2ASC", true}, {148, 1006, "TODO_OPT_PG2DES", true},
        {149, 1029, "OPT3", false},           {149, 1034, "OPT4", false},
        {149, 1028, "OPT2", false},           {149, 1025, "TODO_OPT3_EXBMP", false},
        {150, 1029, "OPT3", false},           {150, 1034, "OPT4", false},
        {150, 1028, "OPT2", false},
    };
    std::vector<std::pair<std::string, PictureOnScreen>> seen;
    auto look = [&] {
        // Pending painting has to finish first, or the pixels read would be those of the previous
        // page.
        Desktop::PumpUntilIdle();
        const int page = Page();
        for (const Expected& e : expected) {
            if (e.page != page)
                continue;
            RECT r{}, ascending{}, descending{};
            ::GetWindowRect(DialogDriver::Control(e.place), &r);
            ::GetWindowRect(DialogDriver::Control(1005), &ascending);
            ::GetWindowRect(DialogDriver::Control(1006), &descending);
            // With right edges at 180 and 196, both pictures are looked for at x = 204, each at
            // the top of its own choice.
            const int column = std::max(ascending.right, descending.right) + 8;
            const POINT at{e.besideTheRight ? column : r.left, r.top};
            seen.emplace_back(std::to_string(page) + " " + e.picture,
                              LookFor(app->GetBitmapLibrary(), e.picture, at));
        }
    };
    Run({look, Click(1003), look, Click(1003), look, Click(1003), look, Click(1030)});
    // The pages contribute 3, 5, 4 and 3 rows, 15 in all, so a page that was never reached shows
    // up here.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (const auto& [name, s] : seen) {
        SCOPED_TRACE(name);
        EXPECT_GT(s.inked, 0);
        EXPECT_EQ(s.matching, s.inked);
    }
}

// CANCEL, or Esc as in any dialog, on any page.
TEST_F(ToDoOptionsTest, CancelOnAnyPageLeavesTheIniFile) {
    for (const bool escape : {false, true})
        for (int pagesOn = 0; pagesOn < 4; ++pagesOn) {
            SCOPED_TRACE(std::string(escape ? "Esc" : "CANCEL") + " on page " +
                         std::to_string(pagesOn));
            const std::string before = ReadBytes(IniPath());
            const BYTE primary = CToDoItemList::GetPrimarySort();
            // A choice is changed on the first page so that cancelling has something to discard.
            std::vector<std::function<void()>> steps = {Click(1008)};
            for (int i = 0; i < pagesOn; ++i)
                steps.push_back(Click(1003));
            bool escapeIgnored = false;
            if (escape) {
                steps.push_back([&] {
                    CWnd* sheet = CWnd::FromHandlePermanent(DialogDriver::Active());
                    ASSERT_NE(sheet, nullptr);
                    Desktop::Key(VK_ESCAPE);
                    Desktop::PumpUntilIdle();
                    // If the modal loop is still running, Esc did not close the wizard. It is then
                    // cancelled by its button so that DoModal returns and the test fails instead
                    // of hanging.
                    if (sheet->ContinueModal()) {
                        escapeIgnored = true;
                        DialogDriver::Click(1030);
                    }
                });
            } else {
                steps.push_back(Click(1030));
            }
            EXPECT_EQ(Run(std::move(steps)), IDCANCEL);
            EXPECT_FALSE(escapeIgnored);
            EXPECT_EQ(ReadBytes(IniPath()), before);
            EXPECT_EQ(CToDoItemList::GetPrimarySort(), primary);
        }
}

TEST_F(ToDoOptionsTest, DateDoneForTheItemTextStoresTwo) {
    EXPECT_EQ(Run({[] { DialogDriver::Choose(1016, "Date Done"); }, Click(1003), Click(1003),
                   Click(1003), Click(1003)}),
              IDOK);
    EXPECT_EQ(List()->GetItemSecond(), 2);
    char text[16] = {};
    // A bare file name is looked up in the Windows directory, in line with the path IniPath
    // builds.
    GetPrivateProfileString("Reminders", "Item Second", "", text, sizeof text, "qor.ini");
    EXPECT_STREQ(text, "2");
}

TEST_F(ToDoOptionsTest, ReminderValuesTheListsCannotShowStay) {
    List()->SetReminderUnits(40);
    List()->SetReminderType(2);
    // Starting from 0 means the -1 expected below can only come from the step having run.
    int units = 0, type = 0;
    EXPECT_EQ(Run({Click(1003), Click(1003), Click(1003),
                   [&] {
                       units = Selection(1005);
                       type = Selection(1026);
                   },
                   Click(1003)}),
              IDOK);
    EXPECT_EQ(units, -1);
    EXPECT_EQ(type, -1);
    // A list without a selection must not overwrite the stored value when the wizard finishes.
    EXPECT_EQ(List()->GetReminderUnits(), 40);
    EXPECT_EQ(List()->GetReminderType(), 2);
}

} // namespace to_do_options_test
