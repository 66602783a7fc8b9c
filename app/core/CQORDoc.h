// The program's one document: the open business file.  It owns the named
// values with the to-do list, bookmarks and saved searches, and the
// navigator; it binds the content module to itself whenever its contents
// are cleared, remembers the last file in the profile and carries the main
// menu's content commands, almost all of them navigations.
#pragma once

#include "app/core/CQORDataObject.h"
#include "app/core/CQORNavigator.h"
#include "platform/framework/CDocument.h"

class CQORDoc : public CDocument {
    DECLARE_DYNCREATE(CQORDoc)
public:
    CQORDoc();
    ~CQORDoc() override;

    CQORDataObject* GetDataObject() { return &m_data; }
    CQORNavigator* GetNavigator() { return &m_navigator; }
    // The saved searches kept in the business file; never null.
    CSearchList* GetSearchList() { return m_data.GetSearchList(); }
    // The business document behind a view's document, if it is one.
    static CQORDoc* From(CDocument* doc) {
        return doc && doc->IsKindOf(RUNTIME_CLASS(CQORDoc)) ? static_cast<CQORDoc*>(doc) : nullptr;
    }

    void Serialize(CArchive& ar) override;
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // The view on screen stores what is being typed into it first: the file
    // holds what the user sees.  A view that cannot take its value keeps
    // the file as it was.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    BOOL SaveModified() override;

    // Menu commands that lead somewhere: a path for the navigator.
    void OnToDoList();
    void OnPrintDownloadedForms();
    void OnFormsList();
    void OnStartupInterview();
    // The Startup Interview through the start dialog: from the start, the
    // unanswered questions only, or where the user left off.
    void OnAboutInterview();
    void OnBusinessPlan();
    void OnMarketingPlan();
    void OnCashFlow();
    void OnStartupChecklist();
    void OnBusinessLetters();
    void OnOnlinePage(UINT nID);
    void OnSetupBrowser();
    void OnSetupLetters();
    void OnKestrelon();
    void OnBuyBusiness();
    void OnFranchise();
    void OnFinancialControls();
    void OnLease();
    void OnReturnToMain();
    // The maker's other programs, or their advertising pages.
    void OnBrindlemark();
    void OnFenwarde();
    void OnAddressBook();
    void OnUpdateReturnToMain(CCmdUI* pCmdUI);
    // The reminders of the start-up step, on request; enabled only when
    // something is due.
    void OnReminders();
    // The page commands: an empty page view, the search, the saved results
    // (enabled only when a set is saved) and the bookmarks.
    void OnPageView();
    void OnSearch();
    void OnSearchSaved();
    void OnUpdateSearchSaved(CCmdUI* pCmdUI);
    void OnBookmarks();
    void OnUpdateReminders(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // TRUE when the active view gives up its place (or there is none).
    static BOOL ActiveViewLetsGo();
    void Go(LPCTSTR path);
    INavigatorHost* Host();

    CQORDataObject m_data;
    CQORNavigator m_navigator;
};
