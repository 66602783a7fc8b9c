/*
 * Drives a calendar control with its drop-down calendar and checks the date text in the edit, the
 * day count behind it, and which window is open or has the focus. Text put in the edit is read and
 * rewritten in the chosen format when the focus leaves, whereas moves in the open calendar are
 * written at once. Expected day counts come from CalendarMonth, and the long format's text mostly
 * from CDate itself. The message box record and the date settings are shared between tests, so the
 * fixture resets the first and the test that changes the second puts it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/CCalendarControl.h"
#include "controls/PopdownFilter.h"
#include "controls/util/CDate.h"
#include "controls/util/CDateSettings.h"
#include "platform/core/Clock.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using platform::MessageBoxScript;

namespace c_calendar_control_test {

struct Calendar : ctest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        MessageBoxScript::Reset();
        cal = std::make_unique<CCalendarControl>();
        ASSERT_TRUE(cal->Create(CRect(10, 10, 160, 34), CWnd::FromHandle(parent), 70));
        cal->ShowWindow(SW_SHOW);
        other = Child("EDIT", "", 0, 10, 150, 100, 20, 60);
        ::SetActiveWindow(parent);
    }
    void TearDown() override {
        cal->DestroyWindow();
        cal.reset();
        ControlTest::TearDown();
    }
    // Puts the whole text in at once instead of typing it, then leaves the field so that the
    // control reads it. Pumping lets posted messages finish, which matters where the control takes
    // the focus back.
    void Enter(const std::string& text) {
        cal->GetEdit().SetFocus();
        cal->GetEdit().SetWindowText(text.c_str());
        ::SetFocus(other);
        Desktop::PumpUntilIdle();
    }
    std::string Shown() {
        CString text;
        cal->GetEditText(text);
        return text.GetString();
    }
    // Builds the expected text with CDate, so that the tests do not fix its wording. The order
    // here is month, day, year, whereas CalendarMonth::DayCount takes day, month, year.
    static std::string Long(int month, int day, int year) {
        char text[80] = {};
        CDate::Format(CDate(CDate::ToJulian(static_cast<WORD>(month), static_cast<WORD>(day),
                                            static_cast<WORD>(year))),
                      text, sizeof text, CDate::STYLE_LONG);
        return text;
    }
    bool Open() { return cal->GetCalendar().IsWindowVisible() != FALSE; }
    std::unique_ptr<CCalendarControl> cal;
    HWND other = nullptr;
};

TEST_F(Calendar, MonthAndYearFormatTakesBothSpellings) {
    cal->SetDateFormat(CCalendarControl::kFormatMonthYear);
    for (const char* typed : {"1299", "12/99"}) {
        Enter(typed);
        EXPECT_EQ(Shown(), "12/99") << typed;
        // With no day in the text, the date is the first of the month: both spellings give 1
        // December 1999.
        const auto d = CalendarMonth::FromDayCount(cal->GetDate());
        EXPECT_EQ(d.day, 1);
        EXPECT_EQ(d.month, 12);
        EXPECT_EQ(d.year, 1999);
    }
}

TEST_F(Calendar, FullYearFormatRewritesAnyDateCDateReads) {
    cal->SetDateFormat(CCalendarControl::kFormatFullYear);
    Enter("3/5/24");
    EXPECT_EQ(Shown(), "03/05/2024");
    // The long text is read while the full year format is set, so reading does not depend on the
    // format used for writing.
    Enter(Long(7, 4, 2024));
    EXPECT_EQ(Shown(), "07/04/2024");
    cal->SetDateFormat(CCalendarControl::kFormatShort);
    Enter("7/4/2024");
    EXPECT_EQ(Shown(), "07/04/24");
    cal->SetDateFormat(CCalendarControl::kFormatLong);
    Enter("7/4/2024");
    EXPECT_EQ(Shown(), Long(7, 4, 2024));
}

TEST_F(Calendar, AnInvalidDateIsReportedOnceEmptiedAndKeepsTheFocus) {
    Enter("abc");
    // One box only, although the focus leaves the edit and comes back to it while the error is
    // handled.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Invalid date!");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type & 0x3010u, 0x3010u);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(::GetFocus(), cal->GetEdit().m_hWnd);
    // The focus is already back in the edit, so this visit just empties the field and leaves; the
    // count of boxes stays at one.
    Enter("");
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u); // an empty field passes
}

TEST_F(Calendar, SetDateAndGetDateAreInverse) {
    cal->SetDateFormat(CCalendarControl::kFormatFullYear);
    // A leap day in a century year: 2000 is divisible by 400, so 29 February exists.
    const DWORD day = CalendarMonth::DayCount(29, 2, 2000);
    cal->SetDate(day);
    EXPECT_EQ(Shown(), "02/29/2000");
    EXPECT_EQ(cal->GetDate(), day);
    EXPECT_TRUE(cal->GetEdit().IsModified());
    // Zero stands for no date, both when it is set and when an empty field is read.
    cal->SetDate(0);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(cal->GetDate(), 0u);
}

TEST_F(Calendar, AnEmptyFieldOpensOnTodayAndWritesIt) {
    cal->SetDateFormat(CCalendarControl::kFormatFullYear);
    cal->GetEdit().SetFocus();
    cal->GetEdit().SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(Open());
    // Depends on the simulated clock standing at 6 May 2024, which this test does not set itself.
    EXPECT_EQ(Shown(), "05/06/2024");
    C3DPopdownCalndr& pop = cal->GetCalendar();
    pop.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(Shown(), "05/07/2024"); // every move is written at once
    // The "h" key goes to the last day of the month on show, here from the 7th to the 31st of May.
    pop.SendMessage(WM_CHAR, 'h', 1);
    EXPECT_EQ(Shown(), "05/31/2024");
    pop.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(PopdownFilter::GetOpen(), nullptr);
    EXPECT_EQ(::GetFocus(), cal->GetEdit().m_hWnd);
}

TEST_F(Calendar, AClickedDayStaysOnShow300MillisecondsThenCloses) {
    cal->SetDateFormat(CCalendarControl::kFormatFullYear);
    cal->SetText("05/06/2024");
    cal->GetCalendar().ShowPopup();
    C3DPopdownCalndr& pop = cal->GetCalendar();
    // The 20th of May 2024: May starts on a Wednesday (cell 3).
    CRect cell = pop.GetCellRect(3 + 19);
    // The cell's rectangle is relative to the calendar, whereas the click needs screen
    // coordinates.
    pop.ClientToScreen(&cell);
    const DWORD before = ::GetTickCount();
    Desktop::Click(cell.CenterPoint().x, cell.CenterPoint().y);
    Desktop::PumpUntilIdle();
    // Only the lower bound is checked, as pumping may take longer than the pause.
    EXPECT_GE(::GetTickCount() - before, C3DPopdownCalndr::kClickPause);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Shown(), "05/20/2024");
}

TEST_F(Calendar, EscapeAndTheButtonsAndCharacterKeys) {
    cal->SetDateFormat(CCalendarControl::kFormatFullYear);
    cal->SetText("03/15/2024");
    C3DPopdownCalndr& pop = cal->GetCalendar();
    pop.ShowPopup();
    // Going back a month lands on its last day, 29 February 2024; going on a year from there lands
    // on 1 February 2025.
    pop.SendMessage(WM_COMMAND, C3DPopdownCalndr::kFirstButton + 1, 0); // "<"
    EXPECT_EQ(Shown(), "02/29/2024");
    pop.SendMessage(WM_COMMAND, C3DPopdownCalndr::kFirstButton + 3, 0); // ">>"
    EXPECT_EQ(Shown(), "02/01/2025");
    // From the first of February "m" goes back to the first of January.
    pop.SendMessage(WM_CHAR, 'm', 1);
    EXPECT_EQ(Shown(), "01/01/2025");
    pop.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(Open());
    // Escape closes the calendar without bringing back the date it opened on, since each move has
    // already been written.
    EXPECT_EQ(Shown(), "01/01/2025");
    EXPECT_EQ(::GetFocus(), cal->GetEdit().m_hWnd);
    // Tab in the edit goes to the parent as a key.
    ctest::Notices().clear();
    cal->GetEdit().SendMessage(WM_KEYDOWN, VK_TAB, 1);
    MSG msg{};
    // PeekMessage finds only posted messages, so the Tab has to be posted to the parent, not sent.
    EXPECT_TRUE(::PeekMessage(&msg, parent, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_TAB));
}

// A character key typed while one of the calendar's buttons has the focus
// moves the day once, as it does with the focus on the calendar itself.
TEST_F(Calendar, ACharacterTypedOnAButtonActsOnce) {
    cal->SetDateFormat(CCalendarControl::kFormatFullYear);
    cal->SetText("02/27/2028");
    C3DPopdownCalndr& pop = cal->GetCalendar();
    pop.ShowPopup();
    // The focus is on a button, and the characters come through the message loop. Acting twice on
    // the first "+" would give 02/29 instead of 02/28.
    pop.GetNavButton(1)->SetFocus();
    Desktop::Type("+");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), "02/28/2028");
    Desktop::Type("+");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), "02/29/2028");
}

// With the day first in the user's settings, the calendar still writes the
// day it shows, not one with day and month swapped.
TEST_F(Calendar, ADayFirstDateOrderKeepsTheChosenDay) {
    // The settings are one object shared by all tests. The destructor puts the defaults back even
    // when an assertion ends the test early.
    struct RestoreDefaults {
        ~RestoreDefaults() { CDateSettings::Get().ReadIntl(nullptr, nullptr, nullptr); }
    } restore;
    CDateSettings::Get().ReadIntl(".", "dd.MM.yyyy", "d. MMMM yyyy");
    cal->SetText("20.05.2024");
    EXPECT_EQ(Shown(), "20. May 2024");
    C3DPopdownCalndr& pop = cal->GetCalendar();
    pop.ShowPopup();
    pop.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(Shown(), "21. May 2024");
    pop.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(cal->GetDate(), CalendarMonth::DayCount(21, 5, 2024));
    // A day that could also be a month: with the two swapped, 6 May would come out as 5 June.
    cal->SetDate(CalendarMonth::DayCount(6, 5, 2024));
    EXPECT_EQ(Shown(), "6. May 2024");
    // The month and year format keeps its order under these settings: "1299" is still month 12 of
    // 1999.
    cal->SetDateFormat(CCalendarControl::kFormatMonthYear);
    Enter("1299");
    EXPECT_EQ(cal->GetDate(), CalendarMonth::DayCount(1, 12, 1999));
}

} // namespace c_calendar_control_test
