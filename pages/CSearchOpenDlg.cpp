/*
 * Shows the names of the stored searches and turns the selected row into either a chosen search or
 * a removal. OnInitDialog dresses the buttons and loads the tile, then Fill builds the rows;
 * OnCommand sends clicks and double clicks to Open or Delete, and Delete runs Fill again. Rows are
 * tied to the list by name, so a row number is never used as a list index. The chosen name and
 * index are set just before the dialog ends with IDOK.
 */
#include "pages/CSearchOpenDlg.h"

#include "controls/CBMPButton.h"
#include "controls/TiledBackground.h"
#include "pages/PictureButtons.h"
#include "pages/SavedEntryDelete.h"
#include "pages/store/CSearchList.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MessageBoxDefs.h"

BEGIN_MESSAGE_MAP(CSearchOpenDlg, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSearchOpenDlg::CSearchOpenDlg(CSearchList* list, CWnd* pParent)
    : CDialog(IDD, pParent), m_list(list) {}

// Defined here, where CBMPButton is a complete type, because m_buttons must be able to delete its
// elements.
CSearchOpenDlg::~CSearchOpenDlg() = default;

BOOL CSearchOpenDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CBMPLibrary& library = PictureButtons::Library(m_noBitmaps);
    PictureButtons::Subclass(
        this,
        {{IDC_OPEN, "SEARCH_OPEN"}, {IDC_DELETE, "SEARCH_DELETE"}, {IDC_CANCEL, "SEARCH_CANCEL2"}},
        library, PictureButtons::Timer(m_noTimer), m_buttons);
    library.LoadBitmap("PUZ_BCKG", m_background);
    m_names.SubclassDlgItem(IDC_NAMES, this);
    Fill();
    CenterWindow();
    return TRUE;
}

void CSearchOpenDlg::Fill() {
    m_names.ResetContent();
    const int count = m_list ? static_cast<int>(m_list->GetCount()) : 0;
    for (int i = 0; i < count; ++i) {
        CString name;
        if (m_list->GetNameAt(i, name) && name != CSearchList::kLastSearchName)
            m_names.AddString(name);
    }
    const BOOL any = m_names.GetCount() > 0;
    if (any)
        m_names.SetCurSel(0);
    for (UINT id : {IDC_OPEN, IDC_DELETE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(any);
}

void CSearchOpenDlg::Open() {
    const int sel = m_names.GetCurSel();
    if (sel < 0 || !m_list) {
        EndDialog(IDCANCEL);
        return;
    }
    CString name;
    m_names.GetText(sel, name);
    // Fill skips the reserved name, so row numbers and list indexes can differ: with that name at
    // index 0, row 0 may be index 1.
    int index = -1;
    if (!m_list->FindByName(name, index)) {
        EndDialog(IDCANCEL);
        return;
    }
    m_chosenName = name;
    m_chosenIndex = index;
    EndDialog(IDOK);
}

void CSearchOpenDlg::Delete() {
    const int sel = m_names.GetCurSel();
    if (sel < 0 || !m_list)
        return;
    CString name;
    m_names.GetText(sel, name);
    if (!SavedEntryDelete::Confirm(name, "Search", [&] { return m_list->RemoveByName(name); }))
        return;
    // Fill may disable the Delete button just clicked, so the focus is moved after it.
    Fill();
    SavedEntryDelete::MoveFocus(*this, m_names, IDC_NAMES, IDC_CANCEL);
}

BOOL CSearchOpenDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // IDOK counts with any code, as Enter can send it; the base class would otherwise take it with
    // no choice stored.
    if ((id == IDC_OPEN && code == BN_CLICKED) || (id == IDC_NAMES && code == LBN_DBLCLK) ||
        id == IDOK) {
        Open();
        return TRUE;
    }
    if (id == IDC_DELETE && code == BN_CLICKED) {
        Delete();
        return TRUE;
    }
    if (id == IDC_CANCEL && code == BN_CLICKED) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CSearchOpenDlg::OnEraseBkgnd(CDC* pDC) {
    return TileBackground(this, pDC, m_background) ? TRUE : CDialog::OnEraseBkgnd(pDC);
}
