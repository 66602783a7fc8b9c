#include "app/CMainFrameHost.h"

#include <algorithm>

#include "app/CFormsListView.h"
#include "app/CHTMLPreview.h"
#include "app/CHTMLView.h"
#include "app/CInterviewEnd.h"
#include "app/CInterviewWin.h"
#include "app/CMainFrame.h"
#include "app/CPuzzleView.h"
#include "app/CQORApp.h"
#include "app/CToDoListView.h"
#include "app/core/AppMessages.h"
#include "app/core/CBrowserLauncher.h"
#include "app/core/CFormModule.h"
#include "app/core/CLetterSetupDlg.h"
#include "app/core/CQORNavigator.h"
#include "app/core/FieldReference.h"
#include "app/core/PlanProgram.h"
#include "controls/util/PathHelpers.h"
#include "forms/CEVFormView.h"
#include "forms/CFormCopiesDlg.h"
#include "forms/FormCopies.h"
#include "platform/framework/CView.h"
#include "platform/window/MessageBoxDefs.h"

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
    if (CView* view = m_frame.GetActiveView())
        view->PostMessage(WM_PAGE_SHOWN, 0, 0);
}

BOOL CMainFrameHost::ShowHelpPage(const HelpPageRequest&) {
    CView* view = m_frame.GetActiveView();
    if (view && view->IsKindOf(RUNTIME_CLASS(CHTMLView)))
        return TRUE;
    return m_frame.SwitchView(new CHTMLView);
}

BOOL CMainFrameHost::ShowPreviewPage(LPCTSTR) {
    CView* view = m_frame.GetActiveView();
    if (view && view->IsKindOf(RUNTIME_CLASS(CHTMLPreview)))
        return TRUE;
    return m_frame.SwitchView(new CHTMLPreview);
}

BOOL CMainFrameHost::ShowInterview(const InterviewRequest& request) {
    if (!m_frame.SwitchView(new CInterviewWin))
        return FALSE;
    // The interview keeps its own place in the history.
    if (CQORNavigator* nav = m_frame.Navigator()) {
        CString path;
        path.Format("/CInterviewWin/%s/%u/%u", static_cast<LPCTSTR>(request.script),
                    static_cast<unsigned>(request.form), static_cast<unsigned>(request.copy));
        nav->Navigate(nullptr, path, TRUE, request.newLevel);
    }
    return TRUE;
}

BOOL CMainFrameHost::ShowStartPage() {
    return m_frame.SwitchView(new CPuzzleView);
}

BOOL CMainFrameHost::ShowForm(WORD form, BYTE copy, WORD field) {
    auto* view = dynamic_cast<CEVFormView*>(CRuntimeClass::CreateObject("CEVFormView"));
    if (!view)
        return FALSE;
    view->SetForm(form, copy, field);
    if (!m_frame.SwitchView(view))
        return FALSE;
    if (CQORNavigator* nav = m_frame.Navigator())
        nav->RecordForm(form, copy, field);
    return TRUE;
}

BOOL CMainFrameHost::ShowFormsList(const int[5]) {
    return m_frame.SwitchView(new CFormsListView);
}

BOOL CMainFrameHost::ShowToDoList(int topRow, int currentRow) {
    if (!m_frame.SwitchView(new CToDoListView))
        return FALSE;
    if (CQORNavigator* nav = m_frame.Navigator())
        nav->BuildToDoUrl(topRow, currentRow);
    return TRUE;
}

BOOL CMainFrameHost::ShowInterviewEnd(LPCTSTR, LPCTSTR, WORD, BYTE) {
    return m_frame.SwitchView(new CInterviewEnd);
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
    return holder && holder->QueryFormCopy(COPY_EXISTS, form, copy);
}

BOOL CMainFrameHost::ChooseCopy(WORD form, BYTE& copy, CopyChoice mode) {
    const int dialogMode = mode == CHOOSE_SAVE ? CFormCopiesDlg::kDelete : CFormCopiesDlg::kOpen;
    return ChooseFormCopy(dialogMode, form, copy, TRUE) != 0;
}
