/*
 * Runs the register dialog by joining a spreadsheet grid, which handles display and typing, to a
 * CBookkeeperTable, which holds and stores the rows. The key, field, holder and scale must be set
 * before the dialog opens, because OnInitDialog passes them to the table and then loads it. OK,
 * print and close first commit the text still in the active cell, so that checks, output and
 * saving see it. Saving goes through the table, which fills m_result for the caller. The grid may
 * be missing if its creation failed, so the handlers test m_pGrid before using it.
 */
#include "forms/CBookkeeperDlg.h"

#include "forms/CSpreadSheetWindow.h"
#include "forms/FieldEntry.h"
#include "platform/framework/MessageBox.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"

BEGIN_MESSAGE_MAP(CBookkeeperDlg, CDialog)
ON_BN_CLICKED(IDC_CLEAR_ALL, OnClearAll)
ON_BN_CLICKED(IDC_PRINT, OnPrint)
ON_COMMAND(CSpreadSheetWindow::kCutRow, OnCutRow)
ON_COMMAND(CSpreadSheetWindow::kCopyRow, OnCopyRow)
ON_COMMAND(CSpreadSheetWindow::kPasteRow, OnPasteRow)
END_MESSAGE_MAP()

CBookkeeperDlg::CBookkeeperDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CBookkeeperDlg::~CBookkeeperDlg() = default;

BOOL CBookkeeperDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A marker control in the dialog template fixes where the grid goes and is then hidden. Its
    // rectangle comes in screen coordinates and has to be converted, as the grid is a child of
    // this dialog.
    CRect place(0, 0, 0, 0);
    if (CWnd* marker = GetDlgItem(IDC_GRID_PLACE)) {
        marker->GetWindowRect(&place);
        ScreenToClient(&place);
        marker->ShowWindow(SW_HIDE);
    }
    // The cell edit moves inside the grid; the dialog's own painting stays
    // out of the grid, which repaints what the edit leaves.
    ModifyStyle(0, WS_CLIPCHILDREN);
    auto* grid = new CSpreadSheetWindow(CBookkeeperTable::kMaxRows, CBookkeeperTable::kColumns,
                                        WS_VSCROLL, TRUE);
    if (grid->CreateGrid(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this, IDC_GRID)) {
        m_pGrid = grid;
        // Placing the grid right behind the print button in the z-order also makes it follow that
        // button in the tab order.
        if (CWnd* print = GetDlgItem(IDC_PRINT))
            ::SetWindowPos(grid->m_hWnd, print->m_hWnd, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        delete grid;
    }
    // Scale and setup come before LoadData, which needs the key and holder to find the stored
    // value, and before the grid gets its data source, whose column widths depend on the scale.
    m_table.SetScale(m_scale);
    m_table.Setup(&m_result, m_key, m_pHolder, m_form, m_copy, m_fieldType, m_field);
    if (m_pGrid) {
        m_pGrid->SetArrowKeysLeaveCell(FALSE);
        // If loading fails the grid stays without a data source, a state CommitActiveCell checks
        // for.
        if (m_table.LoadData(m_table.GetTitle())) {
            m_pGrid->SetDataSource(&m_table);
            m_pGrid->SetHeaderHeight(20);
            m_pGrid->SetActiveCell(m_table.GetFirstEmptyRow(), CBookkeeperTable::kDateCol, FALSE);
            m_pGrid->SetOwnerFlag(this);
        }
    }
    CenterWindow(CWnd::GetDesktopWindow());
    SetWindowText("Bookkeeper");
    PlainButton(IDOK);
    // FALSE tells the dialog manager to leave the focus alone, since the grid's cell was activated
    // above; without a grid the default control gets it.
    return m_pGrid ? FALSE : TRUE;
}

void CBookkeeperDlg::PlainButton(int id) {
    if (CWnd* button = GetDlgItem(id))
        button->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

// With no grid or no data nothing can be pending, so the answer is TRUE and the caller goes on.
BOOL CBookkeeperDlg::CommitActiveCell() {
    if (!m_pGrid || !m_pGrid->GetDataSource())
        return TRUE;
    if (!m_pGrid->CommitEdit())
        return FALSE;
    return m_pGrid->SetActiveCell(m_pGrid->GetActiveRow(), m_pGrid->GetActiveCol(), TRUE);
}

BOOL CBookkeeperDlg::TotalFitsField() {
    LONG largest = 0;
    // Negative places switch the check off; 0 compares the total rounded to a whole number, and
    // more than 0 compares exact cents.
    if (m_places < 0)
        return TRUE;
    // A field with cents takes the total to the cent (see the form window).
    if (m_places > 0 ? field_entry::CentsInFieldUnit(m_table.GetTotalCents(), m_places, largest)
                     : field_entry::WholeInFieldUnit(m_table.GetWholeTotal(), m_places, largest))
        return TRUE;
    ::MessageBox(m_hWnd,
                 CString("The total is more than this field can hold.  The valid range\nis from ") +
                     field_entry::NumberRangeText(m_places),
                 "Bookkeeper Total", MB_ICONEXCLAMATION);
    if (m_pGrid)
        m_pGrid->SetFocus();
    return FALSE;
}

void CBookkeeperDlg::OnOK() {
    // The order matters: the commit can change the total that is then checked against the field.
    if (!CommitActiveCell() || !TotalFitsField())
        return;
    m_table.SaveData(m_table.GetTitle());
    EndDialog(IDOK);
}

void CBookkeeperDlg::OnClose() {
    if (!CommitActiveCell())
        return;
    // Asked after the commit, so an entry still being typed counts as a change. No falls through
    // and ends the dialog without saving.
    if (m_table.GetModified()) {
        CString caption;
        GetWindowText(caption);
        const int answer = ::MessageBox(m_hWnd, "Do you want to save your changes?", caption,
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            if (m_pGrid && m_pGrid->GetCellEdit().GetWindowTextLength() > 0 && !CommitActiveCell())
                return;
            if (!TotalFitsField())
                return;
            m_table.SaveData(m_table.GetTitle());
        }
    }
    // The dialog ends with IDCANCEL even after Yes; a save shows in the result, whose flags are
    // then no longer 0.
    EndDialog(IDCANCEL);
}

void CBookkeeperDlg::OnClearAll() {
    // This empties the rows in memory only; the stored value is removed when OK saves the empty
    // table.
    m_table.ClearAll();
    if (m_pGrid) {
        m_pGrid->RedrawCell(-1, -1);
        m_pGrid->RedrawFooter();
        m_pGrid->SetActiveCell(0, CBookkeeperTable::kDateCol, FALSE);
    }
    m_table.SetModified(FALSE);
    PlainButton(IDOK);
    PlainButton(IDC_CLEAR_ALL);
}

void CBookkeeperDlg::OnPrint() {
    if (!CommitActiveCell())
        return;
    m_table.Print();
}

void CBookkeeperDlg::OnCutRow() {
    if (m_pGrid)
        m_pGrid->CutRow(-1);
}

void CBookkeeperDlg::OnCopyRow() {
    if (m_pGrid)
        m_pGrid->CopyRow(-1);
}

void CBookkeeperDlg::OnPasteRow() {
    if (m_pGrid)
        m_pGrid->PasteRow(-1);
}
