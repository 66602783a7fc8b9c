/*
 * Drives the reminders dialog through the running program: a test writes the Reminders section of
 * qor.ini, queues the user's clicks and calls DoModal. The script steps run while the dialog is
 * open and copy out what they see, and the checks follow once it has closed. DoModal gives -1 when
 * there is nothing to show, otherwise the button that closed it. The later tests follow the
 * effects outside the dialog: the INI switch, the document's to-do list, navigation, help and the
 * menu command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/QORProgramFixture.h"
#include "controls/util/CDate.h"
#include "platform/core/Profile.h"
#include "platform/framework/AfxRes.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ListBoxDefs.h"
#include "todo/CRemindersDlg.h"

using platform::DialogDriver;

namespace c_reminders_dlg_test {

// The dialog with its drawing open to the test.
class ProbedRemindersDlg : public CRemindersDlg {
public:
    using CRemindersDlg::CRemindersDlg;
    using CRemindersDlg::OnDrawItem;
};

class Reminders : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        // Exported dates are offsets from this day, so the expectations hold only while the
        // program's clock stands on it too.
        m_today = static_cast<LONG>(CDate::ToJulian(12, 12, 2026));
    }
    std::string WinDir() const { return Dir() + "windows/"; }
    // Reminders on, 10 days ahead, with the given (text, days from today).
    void Export(const std::vector<std::pair<std::string, int>>& items, int use = 1) {
        std::string ini = "[Reminders]\r\nUse Reminders=" + std::to_string(use) +
                          "\r\nReminder Units=10\r\nReminder Type=0\r\nReminder Total=" +
                          std::to_string(items.size()) + "\r\n";
        for (size_t i = 0; i < items.size(); ++i)
            ini += "ToDo String" + std::to_string(i) + "=" + items[i].first + "\r\nToDo Date" +
                   std::to_string(i) + "=" + std::to_string(m_today + items[i].second) + "\r\n";
        WriteBytes(WinDir() + "qor.ini", ini);
    }
    std::string UseReminders() {
        char text[16] = {};
        // The fallback "(none)" keeps a missing key apart from a stored 0 or 1.
        GetPrivateProfileString("Reminders", "Use Reminders", "(none)", text, sizeof text,
                                "qor.ini");
        return text;
    }
    static std::vector<std::string> Items() {
        // Call this from a script step, while the dialog and its list box exist.
        HWND list = DialogDriver::Control(CRemindersDlg::IDC_REMINDERS);
        std::vector<std::string> out;
        const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[300] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            // The item data holds the entry's INI index, which differs from the list position once
            // an entry before it is left out: position 1 can carry index 2.
            out.push_back(
                std::to_string(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) +
                " " + text);
        }
        return out;
    }
    static bool ReminderWindowShown() {
        // Top-level windows are the desktop's children. A window counts only if it is visible, so
        // a hidden one with the same caption does not.
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h;
             h = ::GetWindow(h, GW_HWNDNEXT)) {
            char caption[64] = {};
            ::GetWindowText(h, caption, sizeof caption);
            if (std::string(caption) == "Reminder" && ::IsWindowVisible(h))
                return true;
        }
        return false;
    }

    LONG m_today = 0;
};

TEST_F(Reminders, NothingDueShowsNoWindow) {
    ASSERT_TRUE(Start());
    // Two separate reasons for silence: with 0 the switch is off, with 1 the entry lies 11 days
    // ahead, one past the 10-day horizon.
    for (int use : {0, 1}) {
        // A dialog that waited for the user would find no step and throw.
        Export({{"Far off", 11}}, use);
        CRemindersDlg dlg(Frame());
        EXPECT_EQ(dlg.DoModal(), -1);
        EXPECT_FALSE(ReminderWindowShown());
    }
}

TEST_F(Reminders, TheDueEntriesShowInIniOrderWithWrappedHeights) {
    ASSERT_TRUE(Start());
    const std::string longText =
        "Gather every receipt of the quarter, sort them by expense account, total each account "
        "and compare the totals with the bank";
    Export({{"Pay the sales tax", -3}, {"Renew the lease", 40}, {longText, 10}, {"Today", 0}});
    std::vector<std::string> items;
    int oneLine = 0, wrapped = 0;
    // 9 is no check state of a button, so a step that never ran cannot pass for an unticked box.
    UINT turnedOff = 9;
    // The steps are queued before DoModal, which does not return until the Cancel step closes the
    // dialog.
    DialogDriver::Script({
        [&] {
            items = Items();
            HWND list = DialogDriver::Control(CRemindersDlg::IDC_REMINDERS);
            oneLine = static_cast<int>(::SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
            wrapped = static_cast<int>(::SendMessage(list, LB_GETITEMHEIGHT, 1, 0));
            turnedOff = DialogDriver::Check(CRemindersDlg::IDC_TURN_OFF);
            EXPECT_TRUE(ReminderWindowShown());
        },
        [] { DialogDriver::Click(IDCANCEL); },
    });
    CRemindersDlg dlg(Frame());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Entry 1, 40 days ahead, is left out and the others keep their own indexes. The overdue entry
    // stays in, and so does the one exactly 10 days ahead.
    EXPECT_EQ(items, (std::vector<std::string>{"0 Pay the sales tax", "2 " + longText, "3 Today"}));
    EXPECT_GT(oneLine, 0);
    // The long text needs three lines at the list's width, so its item is three times as high as
    // the one-line item.
    EXPECT_EQ(wrapped, 3 * oneLine);
    EXPECT_EQ(turnedOff, static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(UseReminders(), "1");
}

TEST_F(Reminders, EntriesDrawTextDateAndFocusApart) {
    ASSERT_TRUE(Start());
    Export({{"Pay the sales tax", 2}});
    // One recorder for each draw call, so that the output of the focus change can be judged alone.
    CRecordingDC whole, focus;
    DialogDriver::Script({
        [&] {
            // The cast is valid because the dialog opened below is a ProbedRemindersDlg; with a
            // plain CRemindersDlg it would be undefined.
            auto* dlg = static_cast<ProbedRemindersDlg*>(CWnd::FromHandle(DialogDriver::Active()));
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTBOX;
            dis.CtlID = CRemindersDlg::IDC_REMINDERS;
            dis.itemID = 0;
            dis.itemData = 0;
            dis.rcItem = RECT{0, 0, 400, 16};
            dis.hwndItem = DialogDriver::Control(CRemindersDlg::IDC_REMINDERS);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = ODS_SELECTED;
            dis.hDC = whole.GetSafeHdc();
            dlg->OnDrawItem(CRemindersDlg::IDC_REMINDERS, &dis);
            // A focus change may draw nothing but the rectangle. DrawFocusRect inverts pixels, so
            // a second call at the same place removes it again.
            dis.itemAction = ODA_FOCUS;
            dis.itemState = ODS_SELECTED | ODS_FOCUS;
            dis.hDC = focus.GetSafeHdc();
            dlg->OnDrawItem(CRemindersDlg::IDC_REMINDERS, &dis);
        },
        [] { DialogDriver::Click(IDCANCEL); },
    });
    ProbedRemindersDlg dlg(Frame());
    dlg.DoModal();
    const std::string log = whole.Text();
    SCOPED_TRACE(log);
    EXPECT_NE(log.find("Pay the sales tax"), std::string::npos);
    // Two days after 12 December, shown with a four-digit year.
    EXPECT_NE(log.find("12/14/2026"), std::string::npos);
    EXPECT_EQ(log.find("FocusRect"), std::string::npos);
    ASSERT_EQ(focus.Lines().size(), 1u) << focus.Text();
    EXPECT_NE(focus.Lines()[0].find("FocusRect"), std::string::npos) << focus.Text();
}

TEST_F(Reminders, TickAndCancelTurnsRemindersOff) {
    ASSERT_TRUE(Start());
    Export({{"Pay the sales tax", 2}});
    DialogDriver::Script({
        [] { DialogDriver::Click(CRemindersDlg::IDC_TURN_OFF); },
        [] { DialogDriver::Click(IDCANCEL); },
    });
    CRemindersDlg dlg(Frame());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(UseReminders(), "0");
    ASSERT_NE(Doc(), nullptr);
    // The switch lives in the INI file and in the open document's list, and both have to go off.
    EXPECT_FALSE(Doc()->GetDataObject()->GetToDoList()->GetUseReminders());
    // No step is queued for this second dialog: it must return by itself, now that reminders are
    // off.
    CRemindersDlg again(Frame());
    EXPECT_EQ(again.DoModal(), -1);
}

TEST_F(Reminders, OkOpensTheToDoListWhenThereIsADocument) {
    Export({{"Pay the sales tax", 2}});
    // Before the start there is no document: OK only closes.
    DialogDriver::Script({[] { DialogDriver::Click(IDOK); }});
    CRemindersDlg early;
    EXPECT_EQ(early.DoModal(), IDOK);
    EXPECT_EQ(UseReminders(), "1");

    // Reminders are off during Start, so no dialog can come up there without a step to answer it.
    // They are turned on again afterwards.
    Export({{"Pay the sales tax", 2}}, 0);
    ASSERT_TRUE(Start());
    ASSERT_NE(Doc(), nullptr);
    Export({{"Pay the sales tax", 2}});
    DialogDriver::Script({[] { DialogDriver::Click(IDOK); }});
    CRemindersDlg dlg(Frame());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The page change may still be waiting in the message queue when DoModal returns, so the queue
    // is emptied before the address is read.
    platform::Desktop::PumpUntilIdle();
    CString url;
    Doc()->GetNavigator()->GetCurrentUrl(url);
    EXPECT_EQ(Doc()->GetNavigator()->SplitUrl(url, 1), "TODOLIST") << url.GetString();
}

TEST_F(Reminders, HelpAsksForItsTopic) {
    ASSERT_TRUE(Start());
    Export({{"Pay the sales tax", 2}});
    // Help leaves the dialog open, so a second step has to close it.
    DialogDriver::Script({
        [] { DialogDriver::Click(ID_HELP); },
        [] { DialogDriver::Click(IDCANCEL); },
    });
    CRemindersDlg dlg(Frame());
    dlg.DoModal();
    EXPECT_EQ(app->m_dwLastHelpData, CRemindersDlg::kHelpContext);
    EXPECT_EQ(app->m_nLastHelpCommand, static_cast<UINT>(HELP_CONTEXT));
}

TEST_F(Reminders, TheStartUpStepAndTheCommandShowTheReminders) {
    ASSERT_TRUE(Start());
    Export({{"Far off", 30}});
    // The command's state follows the INI file as it is now: 30 days ahead disables it, and a new
    // export with 2 days enables it without a restart.
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_GO_REMINDERS));
    Export({{"Pay the sales tax", 2}});
    EXPECT_TRUE(Frame()->IsCommandEnabled(ID_GO_REMINDERS));
    std::vector<std::string> items;
    DialogDriver::Script({
        [&] { items = Items(); },
        [] { DialogDriver::Click(IDCANCEL); },
    });
    Command(ID_GO_REMINDERS);
    EXPECT_EQ(items, (std::vector<std::string>{"0 Pay the sales tax"}));
    // No steps left means that the dialog really opened and that the Cancel step was used up.
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
}

} // namespace c_reminders_dlg_test
