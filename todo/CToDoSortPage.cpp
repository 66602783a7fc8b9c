/*
 * Chooses the primary sort key and, for each possible primary key, the key that breaks ties. The
 * keys are 0 for the item text, 1 for the due date and 2 for the date done. Each drop list leaves
 * out its own primary key, so row numbers and key numbers differ, and ShowValues and OnControl
 * must translate between them in matching ways.
 */
#include "todo/CToDoSortPage.h"

#include <cstdio>

#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ListBoxDefs.h"
#include "todo/CToDoOptions.h"

namespace {
constexpr UINT kSortIconId = 143;
} // namespace

BOOL CToDoSortPage::OnInitDialog() {
    Picture(IDC_KEY_TEXT, 4, FALSE, "TODO_OPT_SORT1", TRUE);
    Picture(IDC_KEY_DUE, 4, FALSE, "TODO_OPT_SORT2", TRUE);
    Picture(IDC_KEY_DONE, 4, FALSE, "TODO_OPT_SORT3", TRUE);
    const BOOL result = CToDoOptionsPage::OnInitDialog();
    // This is the first page, so there is nothing to go back to.
    if (CWnd* back = GetDlgItem(IDC_BACK))
        back->EnableWindow(FALSE);
    return result;
}

void CToDoSortPage::ShowValues() {
    const CToDoOptions::Values& v = m_pOptions->Working();
    Check(IDC_KEY_TEXT, v.primary == 0);
    Check(IDC_KEY_DUE, v.primary == 1);
    Check(IDC_KEY_DONE, v.primary == 2);
    // Rows 0 and 1 stand for keys 1 and 2 here, for keys 0 and 2 in the due list, and for keys 0
    // and 1 in the done list. A stored itemSecond of 2 thus shows row 1, "Date Done", and choosing
    // that row stores 2 again.
    Fill(IDC_ITEM_SECOND, {"Due Date", "Date Done"}, v.itemSecond == 1 ? 0 : 1);
    Fill(IDC_DUE_SECOND, {"To Do Item", "Date Done"}, v.dueSecond == 0 ? 0 : 1);
    Fill(IDC_DONE_SECOND, {"To Do Item", "Date Due"}, v.doneSecond == 0 ? 0 : 1);
}

BOOL CToDoSortPage::OnControl(UINT id, UINT code) {
    CToDoOptions::Values& v = m_pOptions->Working();
    if (code == BN_CLICKED && (id == IDC_KEY_TEXT || id == IDC_KEY_DUE || id == IDC_KEY_DONE)) {
        v.primary = id == IDC_KEY_TEXT ? 0 : id == IDC_KEY_DUE ? 1 : 2;
        return TRUE;
    }
    if (code != CBN_SELCHANGE)
        return FALSE;
    const int sel = Selection(id);
    if (sel < 0)
        return TRUE;
    if (id == IDC_ITEM_SECOND)
        v.itemSecond = sel == 0 ? 1 : 2;
    else if (id == IDC_DUE_SECOND)
        v.dueSecond = sel == 0 ? 0 : 2;
    else if (id == IDC_DONE_SECOND)
        v.doneSecond = sel == 0 ? 0 : 1;
    else
        return FALSE;
    return TRUE;
}

void CToDoSortPage::OnPaint() {
    // The one paint context is handed to DrawDecorations, because a second CPaintDC in the same
    // paint would find the update region already cleared.
    CPaintDC dc(this);
    DrawDecorations(&dc);
    HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kSortIconId));
    // When the program's resources lack the icon, the same id is tried among the system's icons;
    // if that fails too, only the decorations appear.
    if (!icon)
        icon = ::LoadIcon(nullptr, MAKEINTRESOURCE(kSortIconId));
    if (!icon)
        return;
    for (UINT place : {static_cast<UINT>(IDC_ICON1), static_cast<UINT>(IDC_ICON2)}) {
        if (CRect r; ItemRect(place, r))
            dc.DrawIcon(r.left, r.top, icon);
    }
}
