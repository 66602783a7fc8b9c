// The main frame's side of the navigator: turns each resolved path into a
// view of the frame and answers the navigator's questions about forms and
// copies through the content module.
#pragma once

#include "app/core/INavigatorHost.h"

class CMainFrame;

class CMainFrameHost : public INavigatorHost {
public:
    explicit CMainFrameHost(CMainFrame& frame) : m_frame(frame) {}

    BOOL HasMainWindow() override { return TRUE; }
    ViewKind GetViewKind(CWnd* window) override;
    CString GetProgramDirectory() override;
    void ShowMessage(LPCTSTR text) override;
    void PostPageShown() override;
    BOOL ShowHelpPage(const HelpPageRequest& request) override;
    BOOL ShowPreviewPage(LPCTSTR file) override;
    BOOL ShowInterview(const InterviewRequest& request) override;
    BOOL ShowStartPage() override;
    BOOL ShowForm(WORD form, BYTE copy, WORD field) override;
    BOOL ShowFormsList(const int values[5]) override;
    BOOL ShowToDoList(int topRow, int currentRow) override;
    BOOL ShowInterviewEnd(LPCTSTR title, LPCTSTR fileName, WORD form, BYTE copy) override;
    void OpenInBrowser(LPCTSTR address) override;
    void OpenCompanionDocument(LPCTSTR name) override;
    BOOL OpenLetter(LPCTSTR name) override;
    BOOL ShowPageView() override;
    void RunSearch() override;
    void RunSavedSearches() override;
    void RunBookmarks() override;
    int RunInterviewStart(BOOL unanswered, BOOL last) override;
    BOOL ResolveFormName(LPCTSTR name, WORD& form, BYTE& copy) override;
    WORD GetInterviewForm() override;
    int GetCopySlots(WORD form) override;
    BOOL CopyExists(WORD form, BYTE copy) override;
    BOOL ChooseCopy(WORD form, BYTE& copy, CopyChoice mode) override;

private:
    CMainFrame& m_frame;
};
