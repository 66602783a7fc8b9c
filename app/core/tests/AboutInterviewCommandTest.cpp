// The document's Startup Interview command with the start dialog: when the
// dialog runs, which start each of its answers gives, and that a cancel or
// a script that does not load shows nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/CQORDoc.h"

namespace about_interview_command_test {

// The shell's side: the interview loaded aside with the progress a test
// gives it, the dialog answered by the test, and every step written down.
class StartHost : public INavigatorHost {
public:
    std::vector<std::string> log;
    BOOL mainWindow = TRUE;
    BOOL loads = TRUE;
    BOOL unanswered = FALSE, last = FALSE;
    int answer = 1047;

    BOOL LoadInterviewAside(const InterviewRequest& r, BOOL& u, BOOL& l) override {
        log.push_back("load " + r.script.str() + " " + std::to_string(r.form) + " " +
                      std::to_string(r.copy) + " [" + r.text.str() + "]");
        u = unanswered;
        l = last;
        return loads;
    }
    int RunInterviewStart(BOOL u, BOOL l) override {
        log.push_back("dialog " + std::to_string(u) + std::to_string(l));
        return answer;
    }
    BOOL ShowInterviewAside(BOOL unansweredOnly, BOOL resume) override {
        log.push_back("show " + std::to_string(unansweredOnly) + std::to_string(resume));
        return TRUE;
    }
    void DropInterviewAside() override { log.push_back("drop"); }

    BOOL HasMainWindow() override { return mainWindow; }
    ViewKind GetViewKind(CWnd*) override { return VIEW_OTHER; }
    CString GetProgramDirectory() override { return ""; }
    void ShowMessage(LPCTSTR) override {}
    void PostPageShown() override {}
    BOOL ShowHelpPage(const HelpPageRequest&) override { return Unexpected(); }
    BOOL ShowPreviewPage(LPCTSTR) override { return Unexpected(); }
    BOOL ShowInterview(const InterviewRequest&) override { return Unexpected(); }
    BOOL ShowStartPage() override { return Unexpected(); }
    BOOL ShowForm(WORD, BYTE, WORD) override { return Unexpected(); }
    BOOL ShowFormsList(const int*) override { return Unexpected(); }
    BOOL ShowToDoList(int, int) override { return Unexpected(); }
    BOOL ShowInterviewEnd(LPCTSTR, LPCTSTR, WORD, BYTE) override { return Unexpected(); }
    void OpenInBrowser(LPCTSTR) override { Unexpected(); }
    void OpenCompanionDocument(LPCTSTR) override { Unexpected(); }
    BOOL OpenLetter(LPCTSTR) override { return Unexpected(); }
    BOOL ResolveFormName(LPCTSTR, WORD&, BYTE&) override { return Unexpected(); }
    WORD GetInterviewForm() override { return 109; }
    int GetCopySlots(WORD) override { return 1; }
    BOOL CopyExists(WORD, BYTE) override { return TRUE; }
    BOOL ChooseCopy(WORD, BYTE&, CopyChoice) override { return Unexpected(); }

private:
    BOOL Unexpected() {
        log.push_back("unexpected");
        return FALSE;
    }
};

std::vector<std::string> RunCommand(StartHost& host) {
    CQORDoc doc;
    doc.GetNavigator()->SetHost(&host);
    doc.OnAboutInterview();
    return host.log;
}

const std::string kLoad = "load ABOUT.IVW 109 1 []";

TEST(AboutInterviewCommand, EachAnswerOfTheDialogGivesItsStart) {
    const struct {
        BOOL unanswered, last;
        int answer;
        std::vector<std::string> log;
    } cases[] = {
        // No progress: no dialog, the interview from the start.
        {FALSE, FALSE, 1049, {kLoad, "show 00"}},
        {TRUE, TRUE, 1047, {kLoad, "dialog 11", "show 00"}},
        {TRUE, FALSE, 1048, {kLoad, "dialog 10", "show 10"}},
        {FALSE, TRUE, 1049, {kLoad, "dialog 01", "show 01"}},
        {TRUE, TRUE, 1049, {kLoad, "dialog 11", "show 01"}},
        // A choice the dialog did not offer starts from the beginning.
        {FALSE, TRUE, 1048, {kLoad, "dialog 01", "show 00"}},
        // Cancel (a press outside) opens nothing.
        {TRUE, TRUE, 2, {kLoad, "dialog 11", "drop"}},
        {FALSE, TRUE, 0, {kLoad, "dialog 01", "drop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + " " + std::to_string(c.unanswered) +
                     std::to_string(c.last));
        StartHost host;
        host.unanswered = c.unanswered;
        host.last = c.last;
        host.answer = c.answer;
        EXPECT_EQ(RunCommand(host), c.log);
    }
}

TEST(AboutInterviewCommand, NothingMoreWhenTheScriptDoesNotLoadOrThereIsNoMainWindow) {
    StartHost failing;
    failing.loads = FALSE;
    failing.unanswered = TRUE;
    EXPECT_EQ(RunCommand(failing), std::vector<std::string>{kLoad});

    StartHost windowless;
    windowless.mainWindow = FALSE;
    EXPECT_TRUE(RunCommand(windowless).empty());
}

} // namespace about_interview_command_test
