#include "todo/grid/CGridListBox.h"

#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "todo/grid/CGridCtrl.h"

void CGridListBox::Close() {
    m_open = 0;
    // The cells keep the keys once the list is gone, as after a click in
    // them; a list that lost the focus elsewhere leaves it there.
    if (m_hWnd && ::GetFocus() == m_hWnd)
        ::SetFocus(::GetParent(m_hWnd));
    if (m_hWnd)
        DestroyWindow();
}

void CGridListBox::Commit() {
    m_committed = 1;
    int index = GetCurSel();
    int col = *m_col, row = *m_row;
    // A list whose cell was forgotten (the current cell moved on) has
    // nowhere to store: the heading cells are not a choice's place.
    if (index >= 0 && col >= 0 && row >= 0) {
        CString text;
        GetText(index, text);
        // The hook may change the text through the pointer.
        m_grid->OnCellTypeNotify(2, col, row, 101, reinterpret_cast<long>(&text));
        CGridCell cell;
        m_grid->GetCell(col, row, cell);
        cell.SetText(text);
        m_grid->SetCell(col, row, cell);
        m_grid->RedrawCell(col, row);
    }
    m_open = 0;
    *m_col = -1;
    *m_row = -1;
    Close();
}

void CGridListBox::OnSetFocus(CWnd* old) {
    CListBox::OnSetFocus(old);
    m_open = 1;
    m_committed = 0;
}

void CGridListBox::OnKillFocus(CWnd* next) {
    CListBox::OnKillFocus(next);
    if (m_hWnd)
        DestroyWindow();
    m_open = 0;
    if (!m_committed) {
        // The click on the button that took the focus away must not open
        // the list again at once.
        *m_col = -2;
        *m_row = -2;
    }
    m_committed = 0;
}

int CGridListBox::OnMouseActivate(CWnd*, UINT, UINT) {
    return MA_ACTIVATE;
}

void CGridListBox::OnLButtonUp(UINT nFlags, CPoint point) {
    CListBox::OnLButtonUp(nFlags, point);
    if (m_hWnd && GetCurSel() >= 0)
        Commit();
}

void CGridListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN) {
        if (GetCurSel() >= 0)
            Commit();
        else
            Close();
        return;
    }
    if (nChar == VK_ESCAPE) {
        Close();
        return;
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
