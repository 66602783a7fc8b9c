// The start choice of an interview with progress: each button's result, the
// buttons the caller turns off, and a press inside that changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "pages/CInterviewStartDlg.h"
#include "pages/tests/InterviewDialogFixture.h"
#include "platform/core/CResourceException.h"
#include "platform/testing/DialogDriver.h"

using platform::Desktop;
using platform::DialogDriver;

namespace {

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

} // namespace
