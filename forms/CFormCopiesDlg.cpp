/*
 * Runs the dialog as a loop between the list box and the form module, which is asked afresh at
 * each step instead of being cached. FillCopiesList rebuilds the lines and the free copy number
 * together, and UpdateDeleteButton then has to follow, because Delete depends on the selected
 * line. A choice leaves through m_chosen and EndDialog(IDOK); the dialog itself creates no copy.
 * Deleting in open mode keeps the dialog up and refills the list.
 */
#include "forms/CFormCopiesDlg.h"

#include "app/core/CFormModule.h"
#include "app/core/IShellHost.h"
#include "controls/TiledBackground.h"
#include "platform/core/CResourceException.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageBox.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/MessageBoxDefs.h"

namespace {

// The colour that DrawTransparent leaves out of the copy picture.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

} // namespace

// The buttons take references to the fallback library and timer, so those two are declared ahead
// of the buttons in the class: they are built first and destroyed last.
CFormCopiesDlg::CFormCopiesDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_open(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_close(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_new(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_delete(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)) {
}

CFormCopiesDlg::~CFormCopiesDlg() = default;

// Copy 2 with the label "Smith" gives "Copy2", a tab and "Smith"; a null label leaves nothing
// after the tab.
CString CFormCopiesDlg::CopyLine(BYTE copy, LPCTSTR label) {
    CString line;
    line.Format("Copy%u\t%s", static_cast<unsigned>(copy), label ? label : "");
    return line;
}

BOOL CFormCopiesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CBMPLibrary& library = IShellHost::SharedBitmapsOr(m_noBitmaps);
    // The chain stops at its first failure, so later members may still be empty or without a
    // window; OnPaint tests for that.
    if (!m_open.SubclassBitmap(GetDlgItem(IDOK), 1, FALSE, "FORMSLIST_OPEN") ||
        !m_close.SubclassBitmap(GetDlgItem(IDCANCEL), 1, FALSE, "FORMSLIST_CLOSE") ||
        !m_new.SubclassBitmap(GetDlgItem(IDC_NEW), 1, FALSE, "FORMSLIST_NEW") ||
        !m_delete.SubclassBitmap(GetDlgItem(IDC_DELETE), 1, FALSE, "FORMSLIST_DELETE") ||
        !library.LoadBitmap("FORMLIST_BCKG", m_background) ||
        !library.LoadBitmap("FORMSLIST_COPY", m_picture) ||
        !m_list.SubclassDlgItem(IDC_COPIES, this) ||
        !m_pictureSpot.SubclassDlgItem(IDC_PICTURE, this)) {
        // Ends the run before it shows; the caller takes it as no choice.
        EndDialog(-1);
        return TRUE;
    }
    // The static only marks where the picture goes; shown, it would paint
    // its grey over it.
    m_pictureSpot.ShowWindow(SW_HIDE);

    // Enter follows the default button, so in delete mode it picks the copy to delete, and Open
    // and New are off.
    if (m_mode == kDelete) {
        SendMessage(DM_SETDEFID, IDC_DELETE);
        EnableControl(IDOK, FALSE);
        EnableControl(IDC_NEW, FALSE);
    } else {
        EnableControl(IDOK, TRUE);
        SendMessage(DM_SETDEFID, IDOK);
    }
    CFormModule* module = CFormModule::GetFormModule();
    CString description;
    if (module)
        module->GetFormDescription(m_form, description);
    SetWindowText(description);

    // Comes after the mode has set the buttons, because an empty list turns Open off again; the
    // other way round Open would be enabled with nothing to open.
    FillCopiesList();
    m_list.SetTabStops(40);
    m_list.SetCurSel(0);
    UpdateDeleteButton();
    m_list.SetFocus();
    CenterWindow();
    // FALSE keeps the focus just given to the list; TRUE would let the dialog manager move it to
    // the first control.
    return FALSE;
}

void CFormCopiesDlg::EnableControl(UINT id, BOOL enable) {
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// Lists the existing copies and notes the lowest missing number on the way. With 5 slots and
// copies 1, 2 and 4, the list has three lines and m_newCopy is 3; it stays 0 when no slot is free.
// Without a module there are no slots, so the loop body does not run.
void CFormCopiesDlg::FillCopiesList() {
    m_list.ResetContent();
    m_newCopy = 0;
    CFormModule* module = CFormModule::GetFormModule();
    const int slots = module ? module->QueryForm(COPIES_ALL, m_form) : 0;
    BOOL anyCopy = FALSE;
    // The counter is an int capped at 255, since a copy number must fit a BYTE and a BYTE counter
    // would wrap round to 0.
    for (int c = 1; c <= slots && c <= 255; ++c) {
        const BYTE copy = static_cast<BYTE>(c);
        if (!module->QueryFormCopy(COPY_EXISTS, m_form, copy)) {
            if (!m_newCopy)
                m_newCopy = copy;
            continue;
        }
        char label[100] = {};
        module->GetCopyLabel(m_form, copy, label, 0, sizeof label);
        const int index = m_list.AddString(CopyLine(copy, label));
        // The line's position is not the copy number once there are gaps: copy 4 above stands at
        // index 2. Later handlers therefore read the number from the item data.
        m_list.SetItemData(index, copy);
        anyCopy = TRUE;
    }
    m_list.SetCurSel(0);
    EnableControl(IDC_NEW, m_newCopy != 0 && m_newAllowed && m_mode == kOpen);
    if (!anyCopy) {
        EnableControl(IDOK, FALSE);
        EnableControl(IDC_DELETE, FALSE);
    }
}

// Delete is on just when a line is selected and the module answers no to COPY_LISTABLE for its
// copy.
void CFormCopiesDlg::UpdateDeleteButton() {
    const int index = m_list.GetCurSel();
    if (index < 0) {
        EnableControl(IDC_DELETE, FALSE);
        return;
    }
    CFormModule* module = CFormModule::GetFormModule();
    const BYTE copy = static_cast<BYTE>(m_list.GetItemData(index));
    EnableControl(IDC_DELETE, module && !module->QueryFormCopy(COPY_LISTABLE, m_form, copy));
}

// Notifications from the list end here, handled or not. Enter and Escape also arrive with the
// BN_CLICKED code, under the default button's id and IDCANCEL, and take the same cases as a mouse
// click.
BOOL CFormCopiesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_COPIES) {
        if (code == LBN_DBLCLK)
            OnOpen();
        else if (code == LBN_SELCHANGE)
            OnSelChangeList();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDOK:
            OnOpen();
            return TRUE;
        case IDCANCEL:
            OnCloseButton();
            return TRUE;
        case IDC_NEW:
            OnNew();
            return TRUE;
        case IDC_DELETE:
            OnDelete();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Also ends delete mode, called from OnDelete. The copy is stored before the dialog ends, so the
// caller finds it on IDOK; without a selection the result is a cancel.
void CFormCopiesDlg::OnOpen() {
    const int index = m_list.GetCurSel();
    if (index < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    m_chosen = static_cast<BYTE>(m_list.GetItemData(index));
    EndDialog(IDOK);
}

void CFormCopiesDlg::OnCloseButton() {
    EndDialog(IDCANCEL);
}

void CFormCopiesDlg::OnCancel() {
    OnCloseButton();
}

void CFormCopiesDlg::OnNew() {
    CFormModule* module = CFormModule::GetFormModule();
    if (!module || !m_newCopy)
        return;
    const int slots = module->QueryForm(COPIES_ALL, m_form);
    // Tells the user when the copy about to be handed out takes the last slot, for example with 4
    // of 5 existing, on forms where both per-person counts are 0. It is a notice only: the copy is
    // still handed out.
    if (!module->QueryFormCopy(COPY_EXISTS, m_form, m_newCopy) &&
        module->CountCopies(COPY_EXISTS, m_form, 4) == slots - 1 &&
        module->QueryForm(COPIES_SECOND_PERSON, m_form) == 0 &&
        module->QueryForm(COPIES_FIRST_PERSON, m_form) == 0) {
        CString description;
        module->GetFormDescription(m_form, description);
        AfxMessageBox("You have reached the last copy of " + description + ".", MB_OK);
    }
    m_chosen = m_newCopy;
    EndDialog(IDOK);
}

void CFormCopiesDlg::OnDelete() {
    if (m_mode == kDelete) {
        OnOpen();
        return;
    }
    const int index = m_list.GetCurSel();
    CFormModule* module = CFormModule::GetFormModule();
    if (index < 0 || !module)
        return;
    const BYTE copy = static_cast<BYTE>(m_list.GetItemData(index));
    CString title;
    module->GetFormCopyTitle(m_form, copy, title, 98);
    const LPCTSTR appName = AfxGetAppName();
    if (::MessageBox(m_hWnd, title + "\n\nDo you want to delete this form?", appName,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    {
        // The block ends the wait cursor before the message box below can appear.
        CWaitCursor wait;
        module->DeleteFormCopy(m_form, copy);
    }
    if (module->IsCopyKept()) {
        CString text;
        text.Format("%s was not deleted because forms exist that are transferring data to this "
                    "form.",
                    title.GetString());
        ::MessageBox(m_hWnd, text, appName, MB_ICONINFORMATION);
    }
    // Refilling also recomputes m_newCopy, so the number just freed can be the next one New hands
    // out.
    FillCopiesList();
    const int count = m_list.GetCount();
    if (count == 0) {
        // With the list empty, Delete has been disabled and may still hold the focus, so the focus
        // is sent on to the next control.
        PostMessage(WM_NEXTDLGCTL, 0, 0);
    } else {
        m_list.SetCurSel(index < count ? index : count - 1);
    }
    // Needed here because SetCurSel sends no LBN_SELCHANGE.
    UpdateDeleteButton();
}

void CFormCopiesDlg::OnSelChangeList() {
    UpdateDeleteButton();
}

BOOL CFormCopiesDlg::OnEraseBkgnd(CDC* pDC) {
    return TileBackground(this, pDC, m_background) ? TRUE : CDialog::OnEraseBkgnd(pDC);
}

void CFormCopiesDlg::OnPaint() {
    // Made before the early return, since it validates the update region; without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    if (m_picture.IsEmpty() || !m_pictureSpot.m_hWnd)
        return;
    CRect spot;
    // The hidden static still has its rectangle, which comes in screen coordinates and is turned
    // into client ones for drawing.
    m_pictureSpot.GetWindowRect(&spot);
    ScreenToClient(&spot);
    m_picture.DrawTransparent(&dc, spot.left, spot.top, m_picture.GetWidth(), m_picture.GetHeight(),
                              0, 0, kMagenta);
}
