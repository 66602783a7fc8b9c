/*
 * Turns menu commands into navigator paths and looks after the open business file while it is
 * created, opened, saved, cleared and closed. Most commands end in Go, which makes sure the
 * navigator has a host from the shell and then hands it a path; the others call the shell, the
 * host, a dialog or another program directly. The shell and the form module hold pointers to this
 * document or its values, which DeleteContents sets and the destructor takes back. Saving, the
 * to-do list and the return to the start page first ask the active view to let go, and stop when
 * it refuses.
 */
#include "app/core/CQORDoc.h"

#include "app/core/AddressBook.h"
#include "app/core/AppMessages.h"
#include "app/core/CBrowserLauncher.h"
#include "app/core/CBusinessFile.h"
#include "app/core/CFormModule.h"
#include "app/core/CLetterSetupDlg.h"
#include "app/core/CSelectBrowserDlg.h"
#include "app/core/IShellHost.h"
#include "app/core/PlanProgram.h"
#include "app/core/SiblingProduct.h"
#include "controls/util/TextHelpers.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/window/MessageBoxDefs.h"
#include "todo/store/ReminderSettings.h"

namespace {

// Form numbers written into the interview paths. The first also serves OnToDoList, where an
// existing copy 1 of form 109 counts as a completed Startup Interview.
constexpr WORD kInterviewForm = 109;
constexpr WORD kBusinessPlanForm = 116;
constexpr WORD kMarketingPlanForm = 117;
// The start dialog's answers.
constexpr int kStartAtBeginning = 1047;
constexpr int kStartUnanswered = 1048;
constexpr int kStartResume = 1049;

// The pattern must hold exactly one integer placeholder, as the form is the single argument
// passed. With form 116, "/CInterviewWin/I0QOUSBP.IVW/%d/1" becomes
// "/CInterviewWin/I0QOUSBP.IVW/116/1", which the navigator splits into script, form and copy.
CString WithForm(LPCTSTR pattern, WORD form) {
    CString path;
    path.Format(pattern, form);
    return path;
}

} // namespace

IMPLEMENT_DYNCREATE(CQORDoc, CDocument)

BEGIN_MESSAGE_MAP(CQORDoc, CDocument)
ON_COMMAND(ID_GO_TODO_LIST, OnToDoList)
ON_COMMAND(ID_PRINT_DOWNLOADED_FORMS, OnPrintDownloadedForms)
ON_COMMAND(ID_GO_FORMS_LIST, OnFormsList)
ON_COMMAND(ID_GO_STARTUP_INTERVIEW, OnStartupInterview)
ON_COMMAND(ID_GO_ABOUT_INTERVIEW, OnAboutInterview)
ON_COMMAND(ID_GO_BUSINESS_PLAN, OnBusinessPlan)
ON_COMMAND(ID_GO_MARKETING_PLAN, OnMarketingPlan)
ON_COMMAND(ID_GO_CASH_FLOW, OnCashFlow)
ON_COMMAND(ID_GO_STARTUP_CHECKLIST, OnStartupChecklist)
ON_COMMAND(ID_GO_BUSINESS_LETTERS, OnBusinessLetters)
ON_COMMAND(ID_GO_BUY_BUSINESS, OnBuyBusiness)
ON_COMMAND(ID_GO_FRANCHISE, OnFranchise)
ON_COMMAND(ID_GO_FINANCIAL_CONTROLS, OnFinancialControls)
ON_COMMAND(ID_GO_LEASE, OnLease)
ON_COMMAND(ID_GO_RETURN_TO_MAIN, OnReturnToMain)
ON_COMMAND(ID_GO_BRINDLEMARK, OnBrindlemark)
ON_COMMAND(ID_GO_FENWARDE, OnFenwarde)
ON_COMMAND(ID_GO_ADDRESS_BOOK, OnAddressBook)
ON_COMMAND(ID_SETUP_BROWSER, OnSetupBrowser)
ON_COMMAND(ID_SETUP_LETTERS, OnSetupLetters)
ON_COMMAND(ID_GO_KESTRELON, OnKestrelon)
ON_COMMAND_RANGE(ID_ONLINE_QUORVANE, ID_ONLINE_SUPPORT, OnOnlinePage)
ON_UPDATE_COMMAND_UI(ID_GO_RETURN_TO_MAIN, OnUpdateReturnToMain)
ON_COMMAND(ID_GO_REMINDERS, OnReminders)
ON_UPDATE_COMMAND_UI(ID_GO_REMINDERS, OnUpdateReminders)
ON_COMMAND(ID_GO_PAGE_VIEW, OnPageView)
ON_COMMAND(ID_GO_SEARCH, OnSearch)
ON_COMMAND(ID_GO_SEARCH_SAVED, OnSearchSaved)
ON_UPDATE_COMMAND_UI(ID_GO_SEARCH_SAVED, OnUpdateSearchSaved)
ON_COMMAND(ID_GO_BOOKMARKS, OnBookmarks)
END_MESSAGE_MAP()

CQORDoc::CQORDoc() {
    // Adding a bookmark or a saved search changes the business file.
    m_data.SetModifiedHook([this] { SetModifiedFlag(); });
}

// Each pointer is cleared only while it still leads to this document: another one may have taken
// its place in the shell or the form module, and must stay registered there.
CQORDoc::~CQORDoc() {
    if (IShellHost* shell = IShellHost::Get(); shell && shell->GetCurrentDocument() == this)
        shell->SetCurrentDocument(nullptr);
    // m_data is a member and is destroyed right after this body, so the module must not stay bound
    // to it.
    if (CFormModule* holder = CFormModule::GetFormModule();
        holder && holder->GetBoundValues() == &m_data)
        holder->BindDocument(nullptr);
}

void CQORDoc::Serialize(CArchive& ar) {
    CBusinessFile::Serialize(ar, m_data, m_navigator);
}

void CQORDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    // Stored on every call, whatever bAddToMRU says: a file kept out of the recent list still
    // becomes the last file.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString("Last File", "Last File", lpszPathName);
    CDocument::SetPathName(lpszPathName, bAddToMRU);
}

// The order matters. The shell learns of this document first, then the views of the old contents
// go while the values they show still exist, then the form module is reset onto this store, and
// only after that are the values emptied.
void CQORDoc::DeleteContents() {
    IShellHost* shell = IShellHost::Get();
    if (shell)
        shell->SetCurrentDocument(this);
    // No view built for the old contents may write into the new ones.
    if (shell)
        shell->DropToPlaceholder(this);
    CFormModule::ResetContentModule(&m_data);
    m_data.RemoveAll();
    // The paths of the old contents lead nowhere in the new ones.
    m_navigator.Reset();
    CDocument::DeleteContents();
}

BOOL CQORDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    // Reached only once the base has accepted the new document, so a refused one does not write
    // the reminders.
    m_data.GetToDoList()->WriteReminders();
    return TRUE;
}

BOOL CQORDoc::OnOpenDocument(LPCTSTR lpszPathName) {
    return CDocument::OnOpenDocument(lpszPathName) ? TRUE : FALSE;
}

BOOL CQORDoc::OnSaveDocument(LPCTSTR lpszPathName) {
    // Has to come before the base call, so that what the view stores is already in the values when
    // they are written.
    if (!ActiveViewLetsGo())
        return FALSE;
    return CDocument::OnSaveDocument(lpszPathName);
}

BOOL CQORDoc::SaveModified() {
    if (!IsModified())
        return TRUE;
    if (!CDocument::SaveModified())
        return FALSE;
    // Waits for the base to agree: when it returns FALSE, the view stays on screen. An unmodified
    // document returns earlier, so its view is left alone here.
    if (IShellHost* shell = IShellHost::Get())
        shell->ShowPlaceholder();
    return TRUE;
}

BOOL CQORDoc::ActiveViewLetsGo() {
    IShellHost* shell = IShellHost::Get();
    // Having no shell counts as consent, so saving works without one.
    return !shell || shell->ActiveViewLetsGo();
}

// Fetched on first use and then kept in the navigator. Without a shell the result is null and the
// next call tries again, so callers have to test it.
INavigatorHost* CQORDoc::Host() {
    if (!m_navigator.GetHost())
        if (IShellHost* shell = IShellHost::Get())
            m_navigator.SetHost(shell->GetNavigatorHost());
    return m_navigator.GetHost();
}

// Passes no originating view, so ShowHelp does not open a new level on account of that view's
// kind. The navigator's answer is not passed on to the command.
void CQORDoc::Go(LPCTSTR path) {
    if (Host())
        m_navigator.Navigate(nullptr, path);
}

void CQORDoc::OnReminders() {
    // The main frame's start-up step shows the reminders, as after an open.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_APP_STARTUP, 0, 0);
}

void CQORDoc::OnUpdateReminders(CCmdUI* pCmdUI) {
    // Read afresh at every update, so the menu item follows the settings as they are stored now.
    ReminderSettings settings;
    settings.Read();
    pCmdUI->Enable(settings.IsAnythingDue());
}

void CQORDoc::OnToDoList() {
    if (!ActiveViewLetsGo())
        return;
    CFormModule* holder = CFormModule::GetFormModule();
    // Without a form module the interview counts as not done, and the question below is asked.
    const BOOL interviewDone =
        holder && holder->QueryFormCopy(COPY_EXISTS, kInterviewForm, 1) ? TRUE : FALSE;
    if (!interviewDone &&
        AfxMessageBox("Items in your To Do List are generated based on information entered in the "
                      "Startup Interview.\n\nAre you ready to complete the Startup Interview?",
                      MB_YESNO | MB_ICONQUESTION) == IDYES) {
        Go(WithForm("/CInterviewWin/ABOUT.IVW/%d/1", kInterviewForm));
        return;
    }
    Go("/TODOLIST");
}

void CQORDoc::OnFormsList() {
    Go("/FORMSLIST");
}
void CQORDoc::OnStartupInterview() {
    // For the ABOUT script the navigator takes the form from its host and always uses copy 1, so
    // the numbers in this path do not decide what opens.
    Go(WithForm("/CInterviewWin/ABOUT.IVW/%d/1", kInterviewForm));
}
void CQORDoc::OnAboutInterview() {
    INavigatorHost* host = Host();
    if (!host || !host->HasMainWindow())
        return;
    // The same script, form and copy as the navigator's path to it, so that
    // both find the same progress.
    InterviewRequest request;
    request.script = "ABOUT.IVW";
    request.form = host->GetInterviewForm();
    request.copy = 1;
    BOOL unanswered = FALSE, last = FALSE;
    if (!host->LoadInterviewAside(request, unanswered, last))
        return;
    BOOL unansweredOnly = FALSE, resume = FALSE;
    // With nothing unanswered and no place to resume, there is nothing to choose: the dialog is
    // skipped and the interview starts at the beginning.
    if (unanswered || last) {
        switch (host->RunInterviewStart(unanswered, last)) {
        case kStartAtBeginning:
            break;
        case kStartUnanswered:
            // Takes over the loaded flag rather than a plain TRUE, here and for resuming. An
            // answer that does not apply, such as 1049 while last is FALSE, therefore starts at
            // the beginning.
            unansweredOnly = unanswered;
            break;
        case kStartResume:
            resume = last;
            break;
        default:
            // Any other answer abandons the command, so the interview loaded above is dropped
            // instead of shown.
            host->DropInterviewAside();
            return;
        }
    }
    host->ShowInterviewAside(unansweredOnly, resume);
}
void CQORDoc::OnBusinessPlan() {
    // IVW is not a copy word, so the navigator reads form 116 and copy 1 from the path itself.
    Go(WithForm("/CInterviewWin/I0QOUSBP.IVW/%d/1", kBusinessPlanForm));
}
void CQORDoc::OnMarketingPlan() {
    Go(WithForm("/CInterviewWin/I0QOUSMP.IVW/%d/1", kMarketingPlanForm));
}
void CQORDoc::OnCashFlow() {
    // The word ALL makes the navigator look the form up by name and leave the choice of copy to
    // the host.
    Go("/FORM/I0QOUSC4.ALL");
}
void CQORDoc::OnStartupChecklist() {
    // The bare "@" reaches ShowHelp as the page's anchor.
    Go("/EXPHELP/STARTCHK/@");
}
void CQORDoc::OnBusinessLetters() {
    Go("/EXPHELP/LETTERS");
}
void CQORDoc::OnBuyBusiness() {
    Go("/EXPHELP/F257/@");
}
void CQORDoc::OnFranchise() {
    Go("/EXPHELP/F218/@");
}
void CQORDoc::OnPageView() {
    if (INavigatorHost* host = m_navigator.GetHost())
        host->ShowPageView();
}
void CQORDoc::OnSearch() {
    if (INavigatorHost* host = m_navigator.GetHost())
        host->RunSearch();
}
void CQORDoc::OnSearchSaved() {
    // Tested here as well as in the update handler, so a command that arrives without an enabled
    // menu item does nothing.
    if (m_data.GetSearchList()->GetSavedCount() == 0)
        return;
    if (INavigatorHost* host = m_navigator.GetHost())
        host->RunSavedSearches();
}
void CQORDoc::OnUpdateSearchSaved(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_data.GetSearchList()->GetSavedCount() > 0);
}
void CQORDoc::OnBookmarks() {
    if (INavigatorHost* host = m_navigator.GetHost())
        host->RunBookmarks();
}
void CQORDoc::OnFinancialControls() {
    Go("/EXPHELP/F203/@");
}
void CQORDoc::OnLease() {
    Go("/EXPHELP/F256/@");
}

void CQORDoc::OnReturnToMain() {
    if (!ActiveViewLetsGo())
        return;
    // Emptying the history first makes the start page its only entry, and keeps Navigate from
    // stopping at the level limit.
    m_navigator.Reset();
    Go("/CPuzzleView");
}

void CQORDoc::OnBrindlemark() {
    // The page is the fallback for a launch that reports failure, here and in the next two
    // commands.
    if (!LaunchSiblingProduct("Brindlemark"))
        Go("/EXPHELP/ADV_BRM");
}

void CQORDoc::OnFenwarde() {
    if (!LaunchSiblingProduct("Fenwarde"))
        Go("/EXPHELP/ADV_FWD");
}

void CQORDoc::OnAddressBook() {
    CWnd* main = AfxGetMainWnd();
    if (!LaunchAddressBook(main ? main->m_hWnd : nullptr))
        Go("/EXPHELP/ADV_ADB");
}

void CQORDoc::OnPrintDownloadedForms() {
    if (IShellHost* shell = IShellHost::Get())
        shell->PrintDownloadedForms();
}

void CQORDoc::OnOnlinePage(UINT nID) {
    // The browser set-up inside the range is handled on its own, first.
    if (nID == ID_SETUP_BROWSER)
        return;
    CString address;
    BuildOnlineAddress(address, nID);
    OpenInternetPage(address);
}

void CQORDoc::OnSetupBrowser() {
    CSelectBrowserDlg dlg;
    dlg.m_bConfirmed = FALSE;
    dlg.DoModal();
}

void CQORDoc::OnSetupLetters() {
    CLetterSetupDlg dlg;
    // Must come before DoModal, so that the dialog opens with the loaded settings.
    dlg.LoadSettings();
    dlg.DoModal();
}

void CQORDoc::OnKestrelon() {
    StartPlanProgram();
}

void CQORDoc::OnUpdateReturnToMain(CCmdUI* pCmdUI) {
    IShellHost* shell = IShellHost::Get();
    // Without a shell the item stays enabled; it is greyed only while the start page is known to
    // be showing.
    pCmdUI->Enable(!(shell && shell->IsStartPageShown()));
}
