/*
 * Asks for a name and accepts it only when it is not empty and the list has no entry under it.
 * OnCommand turns the OK button on and off as the text changes and leads a click to OnOK, which
 * makes the checks and stores the name before it ends the dialog. The list is only read: nothing
 * is added to it here.
 */
#include "pages/CSearchSaveDlg.h"

#include "controls/CBMPButton.h"
#include "controls/TiledBackground.h"
#include "pages/PictureButtons.h"
#include "pages/store/CSearchList.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/EditDefs.h"
#include "platform/window/MessageBoxDefs.h"

BEGIN_MESSAGE_MAP(CSearchSaveDlg, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSearchSaveDlg::CSearchSaveDlg(const CSearchList* list, CWnd* pParent)
    : CDialog(IDD, pParent), m_list(list) {}

// CBMPButton must be complete here for m_buttons to destroy its elements.
CSearchSaveDlg::~CSearchSaveDlg() = default;

BOOL CSearchSaveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CBMPLibrary& library = PictureButtons::Library(m_noBitmaps);
    PictureButtons::Subclass(this, {{IDC_OK, "SEARCH_OK"}, {IDC_CANCEL, "SEARCH_CANCEL2"}}, library,
                             PictureButtons::Timer(m_noTimer), m_buttons);
    library.LoadBitmap("PUZ_BCKG", m_background);
    SendDlgItemMessage(IDC_NAME, EM_LIMITTEXT, kMaxName, 0);
    // The button's state follows EN_CHANGE, which comes only with an edit, so OK has to start
    // disabled.
    if (CWnd* ok = GetDlgItem(IDC_OK))
        ok->EnableWindow(FALSE);
    CenterWindow();
    return TRUE;
}

void CSearchSaveDlg::OnOK() {
    CString name;
    GetDlgItemText(IDC_NAME, name);
    // Enter can reach OnOK through the base class without the OK button, so an empty name is
    // stopped here too.
    if (name.IsEmpty())
        return;
    int index = -1;
    if (m_list && m_list->FindByName(name, index)) {
        AfxMessageBox("The search \"" + name + "\" already exists.", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* edit = GetDlgItem(IDC_NAME))
            edit->SetFocus();
        return;
    }
    m_name = name;
    EndDialog(IDOK);
}

BOOL CSearchSaveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_NAME && code == EN_CHANGE) {
        CString name;
        GetDlgItemText(IDC_NAME, name);
        if (CWnd* ok = GetDlgItem(IDC_OK))
            ok->EnableWindow(!name.IsEmpty());
        return TRUE;
    }
    if (id == IDC_OK && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    if (id == IDC_CANCEL && code == BN_CLICKED) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CSearchSaveDlg::OnEraseBkgnd(CDC* pDC) {
    return TileBackground(this, pDC, m_background) ? TRUE : CDialog::OnEraseBkgnd(pDC);
}
