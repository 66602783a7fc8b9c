// The main frame's side of the navigator: turns each resolved path into a
// view of the frame and answers the navigator's questions about forms and
// copies through the content module.
#pragma once

#include "app/core/INavigatorHost.h"

class CInterviewWin;
class CMainFrame;
class CMenu;

class CMainFrameHost : public INavigatorHost {
public:
    // The start choice of the plans and the Startup Interview.
    static constexpr UINT kStartChoiceMenu = 484;
    enum : UINT {
        ID_INTERVIEW_START = 32802,
        ID_INTERVIEW_UNANSWERED = 32803,
        ID_INTERVIEW_RESUME = 32804,
    };

    explicit CMainFrameHost(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFrameHost() override;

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
    BOOL LoadInterviewAside(const InterviewRequest& request, BOOL& unanswered, BOOL& last) override;
    BOOL ShowInterviewAside(BOOL unansweredOnly, BOOL resume) override;
    void DropInterviewAside() override;
    BOOL ResolveFormName(LPCTSTR name, WORD& form, BYTE& copy) override;
    WORD GetInterviewForm() override;
    int GetCopySlots(WORD form) override;
    BOOL CopyExists(WORD form, BYTE copy) override;
    BOOL ChooseCopy(WORD form, BYTE& copy, CopyChoice mode) override;

    // Drops the choices that do not apply and names the plan in the title;
    // TRUE when more than one choice is left to offer.
    static BOOL PrepareStartMenu(CMenu& popup, BOOL unanswered, BOOL last, LPCTSTR script);

private:
    // The chosen start (32802 to 32804), 0 when the user chose none.
    UINT ChooseInterviewStart(CInterviewWin& interview, LPCTSTR script);

    CMainFrame& m_frame;
    // The interview the document's command loaded, waiting for the start
    // dialog's answer.
    CInterviewWin* m_aside = nullptr;
};
