/*
 * Runs a three-page property sheet as a wizard and as a tabbed dialog, driving it by scripted
 * input. DoModal blocks until the sheet closes, so a test queues its steps first, and they run
 * while the sheet is up. What a step sees is stored in locals and judged after DoModal returns.
 * The pages log their activations and departures to a shared list, which shows the order in which
 * the sheet called them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Resource.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPropertySheet.h"
#include "platform/stdcontrols/PropertySheetTabs.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"

// Generated from platform/testing/programres by qor_embed_resources.
const QOR_RESOURCE_TABLE* TestProgramResources();

using platform::DialogDriver;

namespace property_sheet_test {

// One list serves the pages of a test, so their entries stay in calling order. It outlives the
// fixture, which is why SetUp has to clear it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A page with one edit field whose answers to the sheet are plain fields, so a test can change
// them even while the sheet is running.
class CStepPage : public CPropertyPage {
public:
    explicit CStepPage(UINT id) : CPropertyPage(id) {}
    CString m_value;
    LRESULT m_next = 0; // what OnWizardNext answers
    DWORD m_buttons = PSWIZB_BACK | PSWIZB_NEXT;
    bool m_refuse = false; // OnKillActive keeps the page

protected:
    // The three pages use the same control ID, so a script types into 1101 whichever page is
    // showing. The exchange copies in the direction pDX asks for.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1101, m_value); }
    BOOL OnSetActive() override {
        Events().push_back("set " + std::to_string(m_psp.nIDTemplate));
        // The buttons belong to the sheet, not to the page. Without this call on activation, the
        // set chosen by the page before would stay.
        GetSheet()->SetWizardButtons(m_buttons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        Events().push_back("kill " + std::to_string(m_psp.nIDTemplate));
        // The entry is logged before the answer is known, so a refused departure is logged as
        // well. When refusing, the base handler is skipped.
        return !m_refuse && CPropertyPage::OnKillActive();
    }
    // 0 moves on to the following page, while a template ID such as 303 jumps to the page with
    // that ID.
    LRESULT OnWizardNext() override { return m_next; }
};

struct Wizard : wtest::WindowTest {
    void SetUp() override {
        wtest::WindowTest::SetUp();
        // The pages name their dialog templates by ID, so the table holding them must be
        // registered before DoModal shows the sheet.
        platform::RegisterProgramResources(TestProgramResources());
        Events().clear();
        // The ends of the wizard differ from the default set: there is nothing to go back to from
        // the first page, and the last one offers Finish in place of Next. The middle page keeps
        // Back and Next.
        first.m_buttons = PSWIZB_NEXT;
        last.m_buttons = PSWIZB_BACK | PSWIZB_FINISH;
        sheet.AddPage(&first);
        sheet.AddPage(&middle);
        sheet.AddPage(&last);
        sheet.SetWizardMode();
    }
    void TearDown() override {
        platform::RegisterProgramResources(nullptr);
        wtest::WindowTest::TearDown();
    }
    // The sheet is given the addresses of the pages. Declared after them, it is destroyed before
    // them, so keep this order.
    CStepPage first{301}, middle{302}, last{303};
    CPropertySheet sheet{"Options"};
};

TEST_F(Wizard, NextBackAndFinishCarryThePagesValues) {
    bool backEnabled = true, finishShown = true;
    DialogDriver::Script({
        [&] {
            // Both states are read before anything is pressed, while the first page is showing;
            // the windows are gone by the time the expectations run.
            backEnabled = DialogDriver::Enabled(ID_WIZBACK);
            finishShown = IsWindowVisible(DialogDriver::Control(ID_WIZFINISH));
            DialogDriver::Type(1101, "one");
        },
        [] { DialogDriver::Click(ID_WIZNEXT); },
        [] { DialogDriver::Type(1101, "two"); },
        [] { DialogDriver::Click(ID_WIZBACK); },
        [] { DialogDriver::Key(VK_RETURN); }, // Enter on a page is the sheet's Next
        [] { DialogDriver::Click(ID_WIZNEXT); },
        [] { DialogDriver::Type(1101, "three"); },
        [] { DialogDriver::Click(ID_WIZFINISH); },
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_FALSE(backEnabled);
    EXPECT_FALSE(finishShown);
    EXPECT_EQ(first.m_value, "one");
    EXPECT_EQ(middle.m_value, "two");
    EXPECT_EQ(last.m_value, "three");
    // Next, Back, Enter, Next and Finish make five departures. Finish leaves page 303 without
    // activating another, so the list ends with a kill, and coming back to a page activates it
    // anew.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"set 301", "kill 301", "set 302", "kill 302", "set 301",
                                        "kill 301", "set 302", "kill 302", "set 303", "kill 303"}));
}

TEST_F(Wizard, APageDecidesWhereNextGoes) {
    first.m_next = 303; // straight to the last page
    int activeAfterSkip = -1, activeAfterStay = -1;
    DialogDriver::Script({
        [] { DialogDriver::Click(ID_WIZNEXT); },
        [&] {
            activeAfterSkip = sheet.GetActiveIndex();
            last.m_next = -1;
            // Back follows the order of the pages, from index 2 to 1. It does not return to index
            // 0, the page from which Next had jumped.
            sheet.PressButton(PSBTN_BACK);
        },
        [&] {
            activeAfterStay = sheet.GetActiveIndex();
            DialogDriver::Click("Cancel");
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(activeAfterSkip, 2);
    EXPECT_EQ(activeAfterStay, 1); // Back from the last page goes to the one before it
}

// A sheet with OK, Cancel and Apply and a tab for each page.
struct TabbedSheet : Wizard {
    // Repeats the wizard's setup instead of calling it, because that would also switch the sheet
    // to wizard mode. TearDown is inherited and undoes both.
    void SetUp() override {
        wtest::WindowTest::SetUp();
        platform::RegisterProgramResources(TestProgramResources());
        Events().clear();
        sheet.AddPage(&first);
        sheet.AddPage(&middle);
        sheet.AddPage(&last);
    }
    static HWND Tabs() { return DialogDriver::Control(AFX_IDC_TAB_CONTROL); }
    static void ClickTab(int index) {
        // The tab's rectangle is relative to the tab control, while the simulated mouse works in
        // screen coordinates, so the middle of the tab is converted first.
        RECT r = platform::PropertySheetTabs::TabRect(Tabs(), index);
        POINT p =
            platform::Desktop::ScreenPoint(Tabs(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::Desktop::Click(p.x, p.y);
    }
    // What the sheet shows: the active page and the selected tab.
    std::string Showing() {
        // Page and tab are read separately, as in "2/2", so a tab that turns without its page, or
        // the other way round, shows up as two different numbers.
        return std::to_string(sheet.GetActiveIndex()) + "/" +
               std::to_string(platform::PropertySheetTabs::Selected(Tabs()));
    }
};

TEST_F(TabbedSheet, TabsShowThePagesAndAClickOrCtrlTabTurnsThem) {
    std::vector<std::string> captions;
    std::vector<std::string> seen;
    DialogDriver::Script({
        [&] {
            captions = platform::PropertySheetTabs::Tabs(Tabs());
            seen.push_back(Showing());
            ClickTab(2);
        },
        [&] {
            seen.push_back(Showing());
            DialogDriver::Type(1101, "three");
            DialogDriver::Key(VK_TAB, platform::Desktop::Ctrl); // past the last page: the first
        },
        [&] {
            seen.push_back(Showing());
            DialogDriver::Key(VK_TAB, platform::Desktop::Ctrl | platform::Desktop::Shift);
        },
        [&] {
            seen.push_back(Showing());
            ClickTab(5); // beside the tabs: nothing
        },
        [&] {
            seen.push_back(Showing());
            DialogDriver::Click(IDOK);
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(captions, (std::vector<std::string>{"Step 301", "Step 302", "Step 303"}));
    // From 0, the click goes to 2, Ctrl+Tab wraps to 0 and Ctrl+Shift+Tab wraps back to 2. The
    // click beside the tabs changes nothing, hence the second "2/2".
    EXPECT_EQ(seen, (std::vector<std::string>{"0/0", "2/2", "0/0", "2/2", "2/2"}));
    EXPECT_EQ(last.m_value, "three");
}

TEST_F(TabbedSheet, APageThatRefusesToLeaveKeepsItsTab) {
    first.m_refuse = true;
    std::vector<std::string> seen;
    DialogDriver::Script({
        [&] { ClickTab(1); },
        [&] {
            seen.push_back(Showing());
            DialogDriver::Key(VK_TAB, platform::Desktop::Ctrl);
        },
        [&] {
            seen.push_back(Showing());
            first.m_refuse = false;
            ClickTab(1);
        },
        [&] {
            seen.push_back(Showing());
            DialogDriver::Click("Cancel");
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Each entry shows the result of the step before it: the refused click, the refused Ctrl+Tab,
    // then the click made after the refusal was lifted.
    EXPECT_EQ(seen, (std::vector<std::string>{"0/0", "0/0", "1/1"}));
}

TEST_F(TabbedSheet, TabLeavesThePageForTheSheetsButtonsAndEnterIsOK) {
    HWND afterTab = nullptr, afterShiftTab = nullptr, edit = nullptr, ok = nullptr;
    int editId = 0;
    DialogDriver::Script({
        [&] {
            DialogDriver::Type(1101, "one"); // the page's last (and only) stop
            edit = GetFocus();
            editId = GetDlgCtrlID(edit);
            ok = DialogDriver::Control(IDOK);
            DialogDriver::Key(VK_TAB);
        },
        [&] {
            afterTab = GetFocus();
            DialogDriver::Key(VK_TAB, platform::Desktop::Shift);
        },
        [&] {
            afterShiftTab = GetFocus();
            DialogDriver::Key(VK_RETURN);
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(editId, 1101);
    // These handles are merely compared as values; the windows behind them no longer exist once
    // DoModal has returned.
    EXPECT_EQ(afterTab, ok);
    EXPECT_EQ(afterShiftTab, edit);
    EXPECT_EQ(first.m_value, "one");
}

} // namespace property_sheet_test
