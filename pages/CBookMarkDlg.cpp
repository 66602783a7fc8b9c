/*
 * Shows the current document's bookmark titles in an owner-drawn list box and jumps to, or
 * removes, the selected one. The constructor takes the bookmark list and the navigator from the
 * document, OnInitDialog loads the pictures, attaches the controls and calls Fill, and OnCommand
 * sends clicks, double clicks and Enter on to JumpTo and Delete. A row number is used directly as
 * a bookmark index, so the list box must keep insertion order, and Delete refills it to keep both
 * in step.
 */
#include "pages/CBookMarkDlg.h"

#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/TiledBackground.h"
#include "pages/HitListItems.h"
#include "pages/PictureButtons.h"
#include "pages/SavedEntryDelete.h"
#include "pages/store/CBookMarkList.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/MessageBoxDefs.h"

BEGIN_MESSAGE_MAP(CBookMarkDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CBookMarkDlg::CBookMarkDlg(CWnd* pParent) : CDialog(IDD, pParent) {
    // Without a current document both pointers stay null: Fill then shows no rows, and JumpTo and
    // Delete return early.
    if (CQORDoc* doc = IShellHost::CurrentDocument()) {
        m_bookmarks = doc->GetDataObject()->GetBookMarkList();
        m_navigator = doc->GetNavigator();
    }
}

CBookMarkDlg::~CBookMarkDlg() = default;

CBMPLibrary& CBookMarkDlg::Library() {
    return PictureButtons::Library(m_noBitmaps);
}

CAnimTimer& CBookMarkDlg::Timer() {
    return PictureButtons::Timer(m_noTimer);
}

BOOL CBookMarkDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CBMPLibrary& library = Library();
    PictureButtons::Subclass(this,
                             {{IDC_DELETE, "BKMRK_DELETE"},
                              {IDC_JUMPTO, "BKMRK_JUMPTO"},
                              {IDC_CANCEL, "BKMRK_CANCEL"},
                              {IDC_CLOSE_X, "CLOSE_X"}},
                             library, Timer(), m_buttons);
    library.LoadBitmap("BKMRK_BCKG", m_background);
    library.LoadBitmap("BKMRK_TITLE", m_title);
    library.LoadBitmap("BOOKMRK_ARROW", m_arrow);
    // The list must be attached before Fill, which works through m_list.
    m_list.SubclassDlgItem(IDC_LIST, this);
    Fill();
    CenterWindow();
    // FALSE tells Windows that the focus has been set here; TRUE lets it pick the default control
    // when the list is empty.
    if (m_list.GetCount() > 0) {
        m_list.SetFocus();
        return FALSE;
    }
    return TRUE;
}

void CBookMarkDlg::Fill() {
    m_list.ResetContent();
    const int count = m_bookmarks ? static_cast<int>(m_bookmarks->GetCount()) : 0;
    for (int i = 0; i < count; ++i) {
        CString title;
        // The result is not tested: a row is added for each index, so row i stays bookmark i.
        m_bookmarks->GetTitle(i, title);
        m_list.AddString(title);
    }
    const BOOL any = m_list.GetCount() > 0;
    if (any)
        m_list.SetCurSel(0);
    // With no rows there is nothing to act on, so both buttons go grey, also after the last
    // bookmark is deleted.
    for (UINT id : {IDC_DELETE, IDC_JUMPTO})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(any);
}

void CBookMarkDlg::JumpTo() {
    const int sel = m_list.GetCurSel();
    CString location;
    // GetCurSel gives a negative number when no row is selected; the dialog then stays open.
    if (sel < 0 || !m_bookmarks || !m_bookmarks->GetLocation(sel, location))
        return;
    EndDialog(IDOK);
    if (m_navigator)
        m_navigator->Navigate(nullptr, location);
}

void CBookMarkDlg::Delete() {
    const int sel = m_list.GetCurSel();
    CString title;
    if (sel < 0 || !m_bookmarks || !m_bookmarks->GetTitle(sel, title))
        return;
    // The removal is passed as a callback; a false result leaves the list and its selection as
    // they are.
    if (!SavedEntryDelete::Confirm(title, "Bookmark", [&] { return m_bookmarks->RemoveAt(sel); }))
        return;
    Fill();
    // Fill may just have disabled the Delete button that held the focus, so the focus is placed
    // after it.
    SavedEntryDelete::MoveFocus(*this, m_list, IDC_LIST, IDC_CANCEL);
}

BOOL CBookMarkDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_JUMPTO:
        if (code == BN_CLICKED) {
            JumpTo();
            return TRUE;
        }
        break;
    case IDC_DELETE:
        if (code == BN_CLICKED) {
            Delete();
            return TRUE;
        }
        break;
    case IDC_CANCEL:
    case IDC_CLOSE_X:
        if (code == BN_CLICKED) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        break;
    case IDC_LIST:
        if (code == LBN_DBLCLK) {
            JumpTo();
            return TRUE;
        }
        break;
    // Enter arrives as IDOK. Returning TRUE even when JumpTo found no selection keeps the base
    // class from closing the dialog.
    case IDOK:
        JumpTo();
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CBookMarkDlg::OnEraseBkgnd(CDC* pDC) {
    if (!TileBackground(this, pDC, m_background))
        return CDialog::OnEraseBkgnd(pDC);
    if (!m_title.IsEmpty()) {
        // Only the left and top matter later, as the size comes from the picture. Without the
        // IDC_TITLE control the picture goes to (10, 8).
        CRect place(10, 8, 10 + m_title.GetWidth(), 8 + m_title.GetHeight());
        if (CWnd* title = GetDlgItem(IDC_TITLE)) {
            title->GetWindowRect(&place);
            ScreenToClient(&place);
        }
        // Magenta pixels of the title are left out, so the tiles show through.
        m_title.DrawTransparent(pDC, place.left, place.top, m_title.GetWidth(), m_title.GetHeight(),
                                0, 0, RGB(255, 0, 255));
    }
    return TRUE;
}

void CBookMarkDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis) {
    // Windows can ask for a height while the controls are being created, before m_list is
    // attached; the base class answers then.
    if (nIDCtl != static_cast<int>(IDC_LIST) || !m_list.m_hWnd) {
        CDialog::OnMeasureItem(nIDCtl, mis);
        return;
    }
    mis->itemHeight = HitListItems::MeasureTitle(m_list, static_cast<int>(mis->itemID));
}

void CBookMarkDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
    if (nIDCtl != static_cast<int>(IDC_LIST) || !m_list.m_hWnd) {
        CDialog::OnDrawItem(nIDCtl, dis);
        return;
    }
    HitListItems::DrawTitle(m_list, dis, &m_arrow);
}
