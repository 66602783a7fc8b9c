// The commit request to the view on screen: it reaches the view only while
// the program is the active application, and carries the view's answer back.
#include "app/core/NotifyActiveView.h"
#include "app/testing/CommitAskedView.h"
#include "app/testing/QORProgramFixture.h"

namespace notify_active_view_test {

class CommitCountingView : public CommitAskedView {
    DECLARE_DYNCREATE(CommitCountingView)
public:
    static LRESULT answer;

protected:
    LRESULT OnCommitField() override { return answer; }
};
IMPLEMENT_DYNCREATE(CommitCountingView, CView)
LRESULT CommitCountingView::answer = 0;

class NotifyActive : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        CommitCountingView::asked = 0;
        CommitCountingView::answer = 0;
    }
};

TEST_F(NotifyActive, WithoutAMainWindowNothingIsAsked) {
    EXPECT_EQ(NotifyActiveView(), 0);
    EXPECT_EQ(CommitCountingView::asked, 0);
}

TEST_F(NotifyActive, TheViewOnScreenAnswersWhileTheProgramIsActive) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Frame()->SwitchView(new CommitCountingView));
    Frame()->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    const int before = CommitCountingView::asked;

    EXPECT_EQ(NotifyActiveView(), 0);
    EXPECT_EQ(CommitCountingView::asked, before + 1);

    CommitCountingView::answer = 1;
    EXPECT_EQ(NotifyActiveView(), 1) << "a refusal comes back to the caller";
    EXPECT_EQ(CommitCountingView::asked, before + 2);

    // In the background the request is not passed on.
    Frame()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(NotifyActiveView(), 0);
    EXPECT_EQ(CommitCountingView::asked, before + 2);
}

} // namespace notify_active_view_test
