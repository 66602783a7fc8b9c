// The start choice of an interview with progress: each button's result, the
// buttons the caller turns off, and a press inside that changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "controls/CAnimTimer.h"
#include "pages/CInterviewStartDlg.h"
#include "pages/tests/InterviewDialogFixture.h"
#include "platform/core/CResourceException.h"
#include "platform/core/Clock.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using platform::DialogDriver;

namespace interview_start_dlg_test {

class InterviewStartDlg : public InterviewDialogFixture {
protected:
    static POINT Inside() {
        RECT r{};
        ::GetWindowRect(DialogDriver::Active(), &r);
        return POINT{r.right - 2, r.bottom - 2};
    }
    INT_PTR Run(BOOL undecided, BOOL resume, std::vector<std::function<void()>> steps) {
        DialogDriver::Script(std::move(steps));
        CInterviewStartDlg dlg(&owner);
        dlg.m_bUndecidedEnabled = undecided;
        dlg.m_bResumeEnabled = resume;
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
        return result;
    }
};

TEST_F(InterviewStartDlg, EachButtonGivesItsIdAndTurnedOffOnesDoNothing) {
    const auto click = [](int id) { return [id] { DialogDriver::Click(id); }; };
    const struct {
        BOOL undecided, resume;
        int first, second; // clicks; the second runs only when the first did nothing
        INT_PTR result;
    } cases[] = {
        {FALSE, FALSE, 1047, 0, 1047},   {TRUE, FALSE, 1048, 0, 1048},
        {FALSE, TRUE, 1049, 0, 1049},    {FALSE, TRUE, 1048, 1049, 1049}, // Undecided is off
        {TRUE, FALSE, 1049, 1047, 1047},                                  // Resume is off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        std::vector<std::function<void()>> steps{click(c.first)};
        bool undecidedOn = false, resumeOn = false;
        steps.insert(steps.begin(), [&] {
            undecidedOn = DialogDriver::Enabled(1048);
            resumeOn = DialogDriver::Enabled(1049);
        });
        if (c.second)
            steps.push_back(click(c.second));
        EXPECT_EQ(Run(c.undecided, c.resume, steps), c.result);
        EXPECT_EQ(undecidedOn, static_cast<bool>(c.undecided));
        EXPECT_EQ(resumeOn, static_cast<bool>(c.resume));
    }
}

TEST_F(InterviewStartDlg, APressInsideKeepsItOpen) {
    EXPECT_EQ(Run(TRUE, TRUE,
                  {[] {
                       const POINT p = Inside();
                       Desktop::ButtonDown(p.x, p.y);
                       Desktop::Advance(250);
                       Desktop::ButtonUp(p.x, p.y);
                       Desktop::PumpUntilIdle();
                   },
                   [] { DialogDriver::Click(1049); }}),
              1049);
}

TEST_F(InterviewStartDlg, MissingPicturesRaiseBeforeAnythingOpens) {
    shell.bitmaps = nullptr;
    CInterviewStartDlg dlg(&owner);
    bool raised = false;
    try {
        dlg.DoModal();
    } catch (CResourceException* e) {
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// Presses outside the dialog land on the owner, which the dialog disabled:
// the press never reaches the dialog, but the button's state and the cursor
// follow it, and the dialog's animation tick ends it with 2.
TEST_F(InterviewStartDlg, APressOutsideEndsItWithTwo) {
    const struct {
        const char* what;
        POINT (*where)();
        bool held;      // the button stays down over a tick
        INT_PTR result; // 2, or the Start button pressed after
    } cases[] = {
        {"left of the dialog, held",
         [] {
             return POINT{5, 5};
         },
         true, 2},
        {"below the dialog, held",
         [] {
             RECT r{};
             ::GetWindowRect(DialogDriver::Active(), &r);
             return POINT{(r.left + r.right) / 2, r.bottom + 10};
         },
         true, 2},
        // Inside, the same press is the dialog's own.
        {"inside, held", Inside, true, 1047},
        // Released before any tick: gone before the dialog could see it.
        {"outside, released at once",
         [] {
             return POINT{5, 5};
         },
         false, 1047},
    };
    // A dialog that missed the press would wait for ticks for ever; on a
    // frozen clock the wait ends in a failure instead.
    platform::Clock::Freeze(SYSTEMTIME{2026, 12, 0, 13, 9, 0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool downSeen = false, cursorSeen = false;
        POINT at{};
        std::vector<std::function<void()>> steps{[&] {
            at = c.where();
            Desktop::MoveMouse(at.x, at.y);
            Desktop::ButtonDown(at.x, at.y);
            if (!c.held)
                Desktop::ButtonUp(at.x, at.y);
            Desktop::PumpUntilIdle();
            POINT p{};
            downSeen = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
            cursorSeen = ::GetCursorPos(&p) && p.x == at.x && p.y == at.y;
            Desktop::Advance(2 * CAnimTimer::kInterval);
            Desktop::PumpUntilIdle();
            if (c.held)
                Desktop::ButtonUp(at.x, at.y);
            Desktop::PumpUntilIdle();
        }};
        if (c.result != 2)
            steps.push_back([] { DialogDriver::Click(1047); });
        EXPECT_EQ(Run(TRUE, TRUE, steps), c.result);
        EXPECT_EQ(downSeen, c.held);
        EXPECT_TRUE(cursorSeen);
        EXPECT_TRUE(owner.IsWindowEnabled());
    }
    platform::Clock::Unfreeze();
}

} // namespace interview_start_dlg_test
