// The frame's side of the navigator for tests of one view: what the view asks
// the frame to show is written down as a line, the rest answers as the frame
// would for a program with one copy of each form.  A test overrides what its
// view needs answered otherwise.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/INavigatorHost.h"

namespace wtest {

class RecordingNavigatorHost : public INavigatorHost {
public:
    RecordingNavigatorHost() = default;
    explicit RecordingNavigatorHost(CString programDirectory)
        : m_programDirectory(std::move(programDirectory)) {}

    std::vector<std::string> shown;
    // Called as each line is written down, before it is.
    std::function<void()> onShow;

    BOOL HasMainWindow() override { return TRUE; }
    ViewKind GetViewKind(CWnd*) override { return VIEW_OTHER; }
    CString GetProgramDirectory() override { return m_programDirectory; }
    void ShowMessage(LPCTSTR) override {}
    void PostPageShown() override {}
    BOOL ShowHelpPage(const HelpPageRequest& r) override { return Show("page " + r.file.str()); }
    BOOL ShowPreviewPage(LPCTSTR file) override { return Show(std::string("preview ") + file); }
    BOOL ShowInterview(const InterviewRequest& r) override {
        return Show("interview " + r.script.str());
    }
    BOOL ShowStartPage() override { return Show("start"); }
    BOOL ShowForm(WORD form, BYTE copy, WORD) override {
        return Show("form " + std::to_string(form) + " " + std::to_string(copy));
    }
    BOOL ShowFormsList(const int*) override { return Show("formslist"); }
    BOOL ShowToDoList(int, int) override { return Show("todo"); }
    BOOL ShowInterviewEnd(LPCTSTR, LPCTSTR, WORD, BYTE) override { return Show("end"); }
    void OpenInBrowser(LPCTSTR) override {}
    void OpenCompanionDocument(LPCTSTR) override {}
    BOOL OpenLetter(LPCTSTR) override { return TRUE; }
    BOOL ResolveFormName(LPCTSTR, WORD&, BYTE&) override { return FALSE; }
    WORD GetInterviewForm() override { return 109; }
    int GetCopySlots(WORD) override { return 1; }
    BOOL CopyExists(WORD, BYTE) override { return TRUE; }
    BOOL ChooseCopy(WORD, BYTE&, CopyChoice) override { return FALSE; }

protected:
    BOOL Show(const std::string& what) {
        if (onShow)
            onShow();
        shown.push_back(what);
        return TRUE;
    }

private:
    CString m_programDirectory;
};

} // namespace wtest
