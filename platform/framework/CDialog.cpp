/*
 * Creates dialogs from templates and runs them, either modeless through Create or modal through
 * DoModal. Both ways meet in CreateFromTemplate, which builds the window and its controls and then
 * sends WM_INITDIALOG, where OnInitDialog fills the controls through UpdateData. OK saves the data
 * and ends the dialog only if no check refuses; Cancel ends it without saving. EndDialog records
 * the result that DoModal returns. One set of background and text colours is shared by every
 * dialog.
 */
#include "platform/framework/CDialog.h"

#include "platform/core/CUserException.h"
#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The top-level window a window belongs to.
HWND RootOf(HWND h) {
    // Stops at the first window without WS_CHILD, since GetParent on a popup would give its owner
    // and climb too far.
    while (h && (::GetWindowLong(h, GWL_STYLE) & WS_CHILD) && ::GetParent(h))
        h = ::GetParent(h);
    return h;
}

struct DialogColors {
    bool set = false;
    COLORREF back = 0;
    COLORREF text = 0;
    // Owned here and handed out by OnCtlColor, so a caller must not delete it; SetDialogBkColor
    // frees it when the colours change.
    HBRUSH brush = nullptr;
};

DialogColors& Colors() {
    static DialogColors colors;
    return colors;
}

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)),
      m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_templateName(lpszTemplateName ? lpszTemplateName : "") {
    // Points into the dialog's own copy, so the caller's string need not outlive the constructor.
    m_lpszTemplateName = m_templateName.c_str();
}

CDialog::~CDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void CDialog::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    DialogColors& c = Colors();
    if (c.brush)
        ::DeleteObject(c.brush);
    c.set = true;
    c.back = clrCtlBk;
    c.text = clrCtlText;
    c.brush = ::CreateSolidBrush(clrCtlBk);
}

void CDialog::SetTemplate(const platform::DialogTemplate& t) {
    m_template = t;
    m_hasTemplate = true;
}

// A template given through SetTemplate wins over resources. Otherwise the current resource module
// is searched first and the null module after it.
BOOL CDialog::LoadTemplate(platform::DialogTemplate& t) const {
    if (m_hasTemplate) {
        t = m_template;
        return TRUE;
    }
    if (!m_lpszTemplateName)
        return FALSE;
    std::string error;
    if (platform::DialogTemplate::Load(AfxGetResourceHandle(), m_lpszTemplateName, t, error))
        return TRUE;
    return platform::DialogTemplate::Load(nullptr, m_lpszTemplateName, t, error);
}

BOOL CDialog::CreateFromTemplate(const platform::DialogTemplate& t, CWnd* pParentWnd, bool modal) {
    HWND owner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // A popup has to be owned by a top-level window, while a child dialog keeps the exact parent
    // it was given.
    if (owner && !(t.style & WS_CHILD))
        owner = RootOf(owner);
    RECT r = platform::DialogManager::WindowRectFor(t, owner);
    m_modal = modal;
    // The window stays hidden until its controls exist and OnInitDialog has filled them, so no
    // half-built dialog is seen.
    DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
    const char* cls = t.className.empty() ? "#32770" : t.className.c_str();
    if (!CreateEx(t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0), cls,
                  t.caption.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                  owner, nullptr, nullptr))
        return FALSE;
    std::string error;
    if (!platform::DialogManager::CreateControls(m_hWnd, t, error)) {
        DestroyWindow();
        return FALSE;
    }
    // OnInitDialog may destroy the window. The handle is kept here so that this can be noticed
    // after the call, before the window is used again.
    HWND self = m_hWnd;
    HFONT font = platform::DialogManager::FontFor(t);
    LRESULT focus = SendMessage(WM_INITDIALOG, 0, 0);
    if (!::IsWindow(self))
        return FALSE;
    (void)font;
    // A nonzero result from OnInitDialog asks for the default focus; FALSE means that the handler
    // has placed the focus itself.
    if (focus)
        platform::DialogManager::SetInitialFocus(m_hWnd);
    if (t.style & WS_VISIBLE) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    // A help topic set earlier, for example by the constructor, is kept.
    if (!m_nIDHelp)
        m_nIDHelp = nIDTemplate;
    return Create(m_lpszTemplateName, pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    // Only a real string can be copied. A resource number packed into the pointer must be passed
    // on as it is.
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        m_templateName = lpszTemplateName;
        m_lpszTemplateName = m_templateName.c_str();
    } else {
        m_lpszTemplateName = lpszTemplateName;
    }
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    platform::DialogTemplate t;
    if (!LoadTemplate(t))
        return FALSE;
    return CreateFromTemplate(t, m_pParentWnd, false);
}

BOOL CDialog::CreateIndirect(const platform::DialogTemplate& t, CWnd* pParentWnd) {
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return CreateFromTemplate(t, m_pParentWnd, false);
}

// Blocks until EndDialog is called, with the owner disabled meanwhile. Returns the result given to
// EndDialog, or -1 if the template could not be loaded.
INT_PTR CDialog::DoModal() {
    platform::DialogTemplate t;
    if (!LoadTemplate(t))
        return -1;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    if (owner)
        owner = RootOf(owner);
    // An owner that was already disabled, perhaps by another modal dialog, must not be enabled
    // when this one ends.
    bool reenable = owner && ::IsWindowEnabled(owner);
    if (reenable) {
        // Disabling drops the focus at once, before the frame goes inactive,
        // so its view is told first and can give the control back after.
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(owner)))
            if (CView* view = frame->GetActiveView())
                view->OnActivateFrame(WA_INACTIVE, frame);
        ::EnableWindow(owner, FALSE);
    }
    // Reset before creation, because OnInitDialog may already call EndDialog and its result must
    // survive.
    m_nModalResult = -1;
    CWnd* ownerWnd = owner ? CWnd::FromHandle(owner) : nullptr;
    // A modal dialog is a top-level window, even if its template describes a child.
    t.style &= ~static_cast<DWORD>(WS_CHILD);
    bool visible = (t.style & WS_VISIBLE) != 0;
    // Without this bit CreateFromTemplate does not show the window; the modal loop does so when it
    // becomes idle.
    t.style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (CreateFromTemplate(t, ownerWnd, true)) {
        // If OnInitDialog has ended the dialog and m_bContinueModal is not set, the loop is
        // skipped.
        if (m_bContinueModal || m_nModalResult == -1) {
            (void)visible;
            RunModalLoop(MLF_SHOWONIDLE);
        }
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // The owner is enabled and activated before the dialog's window is destroyed; otherwise the
    // activation could pass to some other window.
    if (reenable) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    if (m_hWnd)
        DestroyWindow();
    m_modal = false;
    return m_nModalResult;
}

// Destroys nothing: a modal dialog's window is destroyed by DoModal after its loop ends, and a
// modeless one is merely hidden and can be shown again.
void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_modal) {
        EndModalLoop(nResult);
    } else if (m_hWnd) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // Refused data keeps the dialog open, with the focus on the control at fault.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Runs one exchange pass and turns a refusal into FALSE. Members written before the refusal keep
// their new values.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        // the refused control gets the focus, its text selected
        if (dx.m_hWndLastControl && ::IsWindow(dx.m_hWndLastControl)) {
            platform::DialogManager::MoveFocus(m_hWnd, dx.m_hWndLastControl, dx.m_bEditLastControl);
        }
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Only key messages for the dialog or a window inside it go to IsDialogMessage, which handles
    // Tab, the arrow keys, Enter and Escape.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    if (message == WM_COMMANDHELP) {
        // F1 in the dialog: its own topic, unless the caller named one.
        DWORD_PTR context = static_cast<DWORD_PTR>(lParam);
        if (context == 0 && m_nIDHelp != 0)
            context = HID_BASE_RESOURCE + m_nIDHelp;
        CWinApp* app = AfxGetApp();
        // FALSE tells the sender that no help was shown.
        if (context == 0 || !app)
            return FALSE;
        app->WinHelp(context, HELP_CONTEXT);
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The class's own command handlers come first, so a derived dialog can take over IDOK,
    // IDCANCEL or ID_HELP.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    int code = HIWORD(wParam);
    if (code != BN_CLICKED && code != 0)
        return FALSE;
    switch (LOWORD(wParam)) {
    case ID_HELP:
        // a Help button shows the dialog's topic through the application
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
        return TRUE;
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

HBRUSH CDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    DialogColors& c = Colors();
    // Edit fields, list boxes and scroll bars keep the colours that CWnd gives them.
    if (c.set && nCtlColor != CTLCOLOR_EDIT && nCtlColor != CTLCOLOR_LISTBOX &&
        nCtlColor != CTLCOLOR_SCROLLBAR) {
        pDC->SetBkColor(c.back);
        pDC->SetTextColor(c.text);
        return c.brush;
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDialog::NextDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // The final 1 marks wParam as a window handle; with 0 it would be read as a direction, as in
    // NextDlgCtrl and PrevDlgCtrl.
    if (pWndCtrl)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::SetDefID(UINT nID) {
    ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

// The low word holds the id, and the high word is DC_HASDEFID if there is a default button.
DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

// Converts dialog units to pixels in place, by the dialog's font.
void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

// Stays within the control's group, as the arrow keys do, while GetNextDlgTabItem goes from one
// tab stop to another.
CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return CWnd::FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}
