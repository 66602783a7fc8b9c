/*
 * Carries out what the navigator decides. Where it can, a call reuses the view on screen;
 * otherwise it constructs a new one and hands it to the frame's SwitchView, which owns it from
 * then on and deletes it if the old view refuses to go. What a view must know at its creation is
 * therefore set before the switch, while scroll positions and the navigator's records follow once
 * it succeeded. An interview can also be loaded ahead and held here until a dialog is answered.
 * Lookups of forms and copies go to the form module and answer zero or FALSE while there is none.
 */
#include "app/CMainFrameHost.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "app/CPuzzleView.h"
#include "app/CQORApp.h"
#include "app/core/AppMessages.h"
#include "app/core/CBrowserLauncher.h"
#include "app/core/CFormModule.h"
#include "app/core/CLetterSetupDlg.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/FieldReference.h"
#include "app/core/PlanProgram.h"
#include "controls/CPopupMenu.h"
#include "controls/util/PathHelpers.h"
#include "forms/CEVFormView.h"
#include "forms/CFormCopiesDlg.h"
#include "forms/CFormsListView.h"
#include "forms/FormCopies.h"
#include "pages/CBookMarkDlg.h"
#include "pages/CHTMLPage.h"
#include "pages/CHTMLPreview.h"
#include "pages/CHTMLView.h"
#include "pages/CInterviewEnd.h"
#include "pages/CInterviewStartDlg.h"
#include "pages/CInterviewWin.h"
#include "pages/CSearchDlg.h"
#include "pages/CSearchOpenDlg.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/window/MessageBoxDefs.h"
#include "todo/CToDoListView.h"

// IsKindOf accepts derived classes too, so the order of the tests matters and the first match
// decides.
INavigatorHost::ViewKind CMainFrameHost::GetViewKind(CWnd* window) {
    if (!window)
        return VIEW_NONE;
    if (window->IsKindOf(RUNTIME_CLASS(CHTMLView)))
        return VIEW_PAGE;
    if (window->IsKindOf(RUNTIME_CLASS(CHTMLPreview)))
        return VIEW_PREVIEW;
    if (window->IsKindOf(RUNTIME_CLASS(CInterviewWin)))
        return VIEW_INTERVIEW;
    return VIEW_OTHER;
}

CString CMainFrameHost::GetProgramDirectory() {
    // Without an application object the path helper supplies the directory, so callers need not
    // care how far start-up has come.
    if (CQORApp* app = QORGetApp())
        return app->GetProgramDirectory();
    CString dir;
    GetProgramDir(dir);
    return dir;
}

void CMainFrameHost::ShowMessage(LPCTSTR text) {
    AfxMessageBox(text, MB_OK);
}

void CMainFrameHost::PostPageShown() {
    // Posted rather than sent, so the view handles it after the current call has returned; with no
    // active view nothing is posted.
    if (CView* view = m_frame.GetActiveView())
        view->PostMessage(WM_PAGE_SHOWN, 0, 0);
}

BOOL CMainFrameHost::ShowHelpPage(const HelpPageRequest& request) {
    // A form's help page that is not there leaves the view as it was: no
    // empty page view, and nothing recorded.
    if (request.formHelp && !CHTMLPage::Exists(request.file))
        return FALSE;
    CView* view = m_frame.GetActiveView();
    // A page view already on screen is kept and loads the new page in place; a view of another
    // kind must first agree to go.
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CHTMLView))) {
        if (!m_frame.SwitchView(new CHTMLView))
            return FALSE;
        // Read again because the pointer fetched above names the view that has just been replaced.
        view = m_frame.GetActiveView();
    }
    // A page that is there but does not load still leaves the view, empty,
    // in its place.
    if (view && view->IsKindOf(RUNTIME_CLASS(CHTMLView)))
        static_cast<CHTMLView*>(view)->ShowPage(request.file, request.extra, request.anchor,
                                                request.words);
    return TRUE;
}

BOOL CMainFrameHost::ShowPageView() {
    // Unlike ShowHelpPage this makes a fresh page view even when one is on screen, and loads no
    // page into it.
    return m_frame.SwitchView(new CHTMLView);
}

void CMainFrameHost::RunSearch() {
    CSearchDlg dialog;
    dialog.DoModal();
}

void CMainFrameHost::RunSavedSearches() {
    CQORApp* app = QORGetApp();
    CQORDoc* doc = app ? app->GetCurrentDocument() : nullptr;
    if (!doc)
        return;
    CSearchList* list = doc->GetSearchList();
    CSearchOpenDlg open(list);
    if (open.DoModal() != IDOK)
        return;
    // The search dialog opens on the set the list names.
    list->SetName(open.GetChosenName());
    RunSearch();
}

void CMainFrameHost::RunBookmarks() {
    CBookMarkDlg dialog;
    dialog.DoModal();
}

BOOL CMainFrameHost::ShowPreviewPage(LPCTSTR file) {
    CView* view = m_frame.GetActiveView();
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CHTMLPreview))) {
        if (!m_frame.SwitchView(new CHTMLPreview))
            return FALSE;
        view = m_frame.GetActiveView();
    }
    // A plan that does not load leaves the preview, empty, in its place.
    if (view && view->IsKindOf(RUNTIME_CLASS(CHTMLPreview)))
        static_cast<CHTMLPreview*>(view)->LoadPage(file);
    return TRUE;
}

// Loads first and switches last. Until SwitchView is reached the new interview belongs to this
// method, which deletes it when the script does not load or the user picks no start; in both cases
// the view on screen stays as it was.
BOOL CMainFrameHost::ShowInterview(const InterviewRequest& request) {
    // An interview on screen takes the path itself, unless a plan would
    // replace an ordinary interview or the other way round.
    CView* view = m_frame.GetActiveView();
    if (view && view->IsKindOf(RUNTIME_CLASS(CInterviewWin))) {
        auto* shown = static_cast<CInterviewWin*>(view);
        // The ! on each side makes two BOOLs comparable, since any non-zero value counts as true:
        // 1 and 2 differ, yet !1 == !2 holds. When the kinds differ, control falls through to a
        // new view.
        if (!shown->IsPlanInterview() == !request.planScript)
            return shown->OpenFromPath(request.script, request.form, request.copy, request.text);
    }
    auto* interview = new CInterviewWin;
    {
        // The inner block ends the wait cursor before the start menu can appear.
        CWaitCursor wait;
        if (!interview->LoadInterview(request.script, request.form, request.copy, request.text)) {
            delete interview;
            return FALSE;
        }
    }
    if (request.offerStartChoice) {
        // The menu is tracked over the view still on screen, so the choice has to come before the
        // switch. Choice 32803 sets the start mode alone, 32804 resume alone, and 32802 clears
        // both.
        const UINT choice = ChooseInterviewStart(*interview, request.script);
        if (choice == 0) {
            delete interview;
            return FALSE;
        }
        interview->SetStartMode(choice == ID_INTERVIEW_UNANSWERED);
        interview->SetResumeAtLast(choice == ID_INTERVIEW_RESUME);
    } else {
        interview->SetStartMode(FALSE);
        interview->SetResumeAtLast(FALSE);
        interview->SetNewLevel(request.newLevel);
    }
    // The interview records one path per question it shows.
    return m_frame.SwitchView(interview);
}

// Removes choices by command id first and only then counts what is left, so the answer reflects
// the shortened menu. With the title and one choice remaining the count is 2, and 2 - 1 > 1 is
// false: there is nothing to choose. A null script simply leaves the title as loaded.
BOOL CMainFrameHost::PrepareStartMenu(CMenu& popup, BOOL unanswered, BOOL last, LPCTSTR script) {
    if (!unanswered)
        popup.DeleteMenu(ID_INTERVIEW_UNANSWERED, MF_BYCOMMAND);
    if (!last)
        popup.DeleteMenu(ID_INTERVIEW_RESUME, MF_BYCOMMAND);
    const CString name(script ? script : "");
    const char* title = name.CompareNoCase("I0QOUSBP.IVW") == 0   ? "Business Plan"
                        : name.CompareNoCase("I0QOUSMP.IVW") == 0 ? "Marketing Plan"
                                                                  : nullptr;
    if (title) {
        // ModifyMenu sets the item's id along with its text, so the present id is read first and
        // passed back in.
        const UINT first = popup.GetMenuItemID(0);
        popup.ModifyMenu(0, MF_BYPOSITION | MF_STRING | MF_GRAYED, first, title);
    }
    // The first item is the menu's title; the rest are the choices.
    return static_cast<int>(popup.GetMenuItemCount()) - 1 > 1;
}

// When the menu cannot be loaded, has nothing to choose from or has no view to stand over, the
// plain start is returned and the interview still opens. Only the tracked menu itself can yield 0,
// which the caller takes as a cancel.
UINT CMainFrameHost::ChooseInterviewStart(CInterviewWin& interview, LPCTSTR script) {
    CMenu loaded;
    CMenu* popup = loaded.LoadMenu(kStartChoiceMenu) ? loaded.GetSubMenu(0) : nullptr;
    if (!popup)
        return ID_INTERVIEW_START;
    if (!PrepareStartMenu(*popup, interview.HasUnansweredQuestions(), interview.HasLastQuestion(),
                          script))
        return ID_INTERVIEW_START;
    CQORApp* app = QORGetApp();
    CView* over = m_frame.GetActiveView();
    if (!app || !over)
        return ID_INTERVIEW_START;
    CPopupMenu menu(app->GetBitmapLibrary());
    return menu.Track(kStartChoiceMenu, 210, 160, over, nullptr, popup->GetSafeHmenu());
}

BOOL CMainFrameHost::ShowStartPage() {
    return m_frame.SwitchView(new CPuzzleView);
}

BOOL CMainFrameHost::ShowForm(WORD form, BYTE copy, WORD field) {
    // Created by class name; a null result passes through dynamic_cast as null, so a failed
    // creation ends here with the old view untouched.
    auto* view = dynamic_cast<CEVFormView*>(CRuntimeClass::CreateObject("CEVFormView"));
    if (!view)
        return FALSE;
    // Set before the switch, so the view knows its form by the time the frame creates its window.
    view->SetForm(form, copy, field);
    if (!m_frame.SwitchView(view))
        return FALSE;
    // Recorded after the switch, so that a refused form is not noted as visited.
    if (CQORNavigator* nav = m_frame.Navigator())
        nav->RecordForm(form, copy, field);
    return TRUE;
}

BOOL CMainFrameHost::ShowFormsList(const int values[5]) {
    auto* view = new CFormsListView;
    if (!m_frame.SwitchView(view))
        return FALSE;
    // The view may be touched only because the switch succeeded; after a refusal the pointer would
    // name a deleted object.
    view->RestoreListPositions(values[0], values[1], values[2], values[3], values[4]);
    return TRUE;
}

BOOL CMainFrameHost::ShowToDoList(int topRow, int currentRow) {
    auto* view = new CToDoListView;
    if (!m_frame.SwitchView(view))
        return FALSE;
    // Back to the rows the path carries (a link followed from the list).
    view->ScrollToItem(topRow, currentRow);
    if (CQORNavigator* nav = m_frame.Navigator())
        nav->BuildToDoUrl(topRow, currentRow);
    return TRUE;
}

BOOL CMainFrameHost::ShowInterviewEnd(LPCTSTR title, LPCTSTR fileName, WORD form, BYTE copy) {
    auto* view = dynamic_cast<CInterviewEnd*>(CRuntimeClass::CreateObject("CInterviewEnd"));
    if (!view)
        return FALSE;
    // The interview escapes its title in the path, so that a "/" in it
    // cannot split the path into other parts.
    view->SetInterview(CHTMLView::DecodeWord(title), fileName, form, copy);
    // The view gets its navigator before the switch, as afterwards it may already be deleted.
    if (CQORNavigator* nav = m_frame.Navigator())
        view->SetNavigator(nav);
    return m_frame.SwitchView(view);
}

CMainFrameHost::~CMainFrameHost() {
    DropInterviewAside();
}

// First step of a sequence that ends in ShowInterviewAside or DropInterviewAside. An interview
// still waiting from an earlier call is dropped first, so at most one is held. Both flags are
// cleared before loading and stay FALSE when it fails.
BOOL CMainFrameHost::LoadInterviewAside(const InterviewRequest& request, BOOL& unanswered,
                                        BOOL& last) {
    DropInterviewAside();
    unanswered = last = FALSE;
    auto* interview = new CInterviewWin;
    {
        CWaitCursor wait;
        if (!interview->LoadInterview(request.script, request.form, request.copy, request.text)) {
            delete interview;
            return FALSE;
        }
    }
    unanswered = interview->HasUnansweredQuestions();
    last = interview->HasLastQuestion();
    m_aside = interview;
    return TRUE;
}

BOOL CMainFrameHost::ShowInterviewAside(BOOL unansweredOnly, BOOL resume) {
    CInterviewWin* interview = m_aside;
    // Ownership leaves this object before the switch: SwitchView deletes a refused view, and a
    // pointer kept here would be deleted a second time later.
    m_aside = nullptr;
    if (!interview)
        return FALSE;
    interview->SetStartMode(unansweredOnly);
    interview->SetResumeAtLast(resume);
    // A view the frame could not take is deleted by the switch.
    return m_frame.SwitchView(interview);
}

void CMainFrameHost::DropInterviewAside() {
    delete m_aside;
    // Nulling the pointer lets this run repeatedly, as it does from the destructor and from each
    // new load.
    m_aside = nullptr;
}

// The flags enable the matching choices of the dialog, whose result is passed back uninterpreted.
int CMainFrameHost::RunInterviewStart(BOOL unanswered, BOOL last) {
    CInterviewStartDlg dialog(&m_frame);
    dialog.m_bUndecidedEnabled = unanswered;
    dialog.m_bResumeEnabled = last;
    return static_cast<int>(dialog.DoModal());
}

void CMainFrameHost::OpenInBrowser(LPCTSTR address) {
    OpenInternetPage(address);
}

void CMainFrameHost::OpenCompanionDocument(LPCTSTR name) {
    LaunchPlanProgram(name);
}

BOOL CMainFrameHost::OpenLetter(LPCTSTR name) {
    return OpenBusinessLetter(name);
}

// Without a name or a form module the outputs stay untouched. Otherwise both are written even if
// no form was found, in which case form is 0 and the answer FALSE.
BOOL CMainFrameHost::ResolveFormName(LPCTSTR name, WORD& form, BYTE& copy) {
    if (!name || !CFormModule::GetFormModule())
        return FALSE;
    FieldReference ref;
    ParseFieldReference(ref, name, 1, 0);
    form = ref.form;
    copy = ref.copy;
    return form != 0;
}

WORD CMainFrameHost::GetInterviewForm() {
    CFormModule* holder = CFormModule::GetFormModule();
    return holder ? holder->GetInterviewForm() : 0;
}

int CMainFrameHost::GetCopySlots(WORD form) {
    CFormModule* holder = CFormModule::GetFormModule();
    return holder ? holder->QueryForm(COPIES_ALL, form) : 0;
}

BOOL CMainFrameHost::CopyExists(WORD form, BYTE copy) {
    CFormModule* holder = CFormModule::GetFormModule();
    // The && makes the answer plain TRUE or FALSE whatever non-zero value the query gives.
    return holder && holder->QueryFormCopy(COPY_EXISTS, form, copy);
}

BOOL CMainFrameHost::ChooseCopy(WORD form, BYTE& copy, CopyChoice mode) {
    const int dialogMode = mode == CHOOSE_SAVE ? CFormCopiesDlg::kDelete : CFormCopiesDlg::kOpen;
    return ChooseFormCopy(dialogMode, form, copy, TRUE) != 0;
}
