// What the navigator asks of the main frame, its views and the content
// module.  The main frame answers it in the running program; tests answer it
// with a recording fake.  Every Show operation replaces the active view (or
// reuses it where its kind allows) and returns FALSE when the active view
// refused to give up or the new view could not show what was asked; a FALSE
// leaves the navigator's history as it was.
#pragma once

#include "platform/core/CString.h"

class CWnd;

// Where a help or advice page comes from and what it shows.
struct HelpPageRequest {
    CString file;   // program directory + page name + ".QRH"
    CString extra;  // a named anchor, or empty
    CString anchor; // "@", "@<position>" or empty
    CString words;  // words to highlight, separated by "|", or empty
    // A form's help: a page that is not there fails the navigation instead
    // of leaving an empty page view.
    BOOL formHelp = FALSE;
};

// An interview to open, its script name already in upper case with the
// ending ".IVW".
struct InterviewRequest {
    CString script;
    WORD form = 0;
    BYTE copy = 0;
    CString text; // component 5 of the path
    BOOL newLevel = FALSE;
    // Whether the start-choice menu is offered (a plan script or the about
    // script, with no component 5).
    BOOL offerStartChoice = FALSE;
    // Whether the requested script is one of the two plan scripts.
    BOOL planScript = FALSE;
};

class INavigatorHost {
public:
    enum ViewKind { VIEW_NONE, VIEW_PAGE, VIEW_PREVIEW, VIEW_INTERVIEW, VIEW_OTHER };
    // How a form's copy is chosen: all copies, or the mode for saving.
    enum CopyChoice { CHOOSE_ALL, CHOOSE_SAVE };

    virtual ~INavigatorHost() = default;

    virtual BOOL HasMainWindow() = 0;
    virtual ViewKind GetViewKind(CWnd* window) = 0;
    // The program's folder, ending in a backslash.
    virtual CString GetProgramDirectory() = 0;
    // A plain OK message box.
    virtual void ShowMessage(LPCTSTR text) = 0;
    // Posts the page-shown message (WM_USER+0x214) to the active view.
    virtual void PostPageShown() = 0;

    virtual BOOL ShowHelpPage(const HelpPageRequest& request) = 0;
    virtual BOOL ShowPreviewPage(LPCTSTR file) = 0;
    virtual BOOL ShowInterview(const InterviewRequest& request) = 0;
    virtual BOOL ShowStartPage() = 0;
    virtual BOOL ShowForm(WORD form, BYTE copy, WORD field) = 0;
    virtual BOOL ShowFormsList(const int values[5]) = 0;
    virtual BOOL ShowToDoList(int topRow, int currentRow) = 0;
    virtual BOOL ShowInterviewEnd(LPCTSTR title, LPCTSTR fileName, WORD form, BYTE copy) = 0;
    virtual void OpenInBrowser(LPCTSTR address) = 0;
    virtual void OpenCompanionDocument(LPCTSTR name) = 0;
    virtual BOOL OpenLetter(LPCTSTR name) = 0;

    // What the document's page commands open: an empty page view, and the
    // search, saved-results and bookmark dialogs.  Nothing where the host
    // has no page views.
    virtual BOOL ShowPageView() { return FALSE; }
    virtual void RunSearch() {}
    virtual void RunSavedSearches() {}
    virtual void RunBookmarks() {}

    // The document's interview command asks the start with a dialog of
    // its own, in place of the start-choice menu.  LoadInterviewAside loads
    // the script into a new interview window that is not shown yet and
    // tells whether it has unanswered (or not sure) questions and a stored
    // last question; FALSE when it could not be loaded (the window said
    // why).  RunInterviewStart is the start dialog: 1047 from the start,
    // 1048 unanswered only, 1049 resume, 2 cancelled.  ShowInterviewAside
    // shows the window with the start chosen; DropInterviewAside forgets it.
    virtual BOOL LoadInterviewAside(const InterviewRequest&, BOOL& unanswered, BOOL& last) {
        unanswered = last = FALSE;
        return FALSE;
    }
    virtual int RunInterviewStart(BOOL, BOOL) { return 2; }
    virtual BOOL ShowInterviewAside(BOOL, BOOL) { return FALSE; }
    virtual void DropInterviewAside() {}

    // The content module's side of named forms.
    virtual BOOL ResolveFormName(LPCTSTR name, WORD& form, BYTE& copy) = 0;
    virtual WORD GetInterviewForm() = 0;
    virtual int GetCopySlots(WORD form) = 0;
    virtual BOOL CopyExists(WORD form, BYTE copy) = 0;
    // FALSE when the user cancelled the choice.
    virtual BOOL ChooseCopy(WORD form, BYTE& copy, CopyChoice mode) = 0;
};
