/*
 * Fills in a combo box's text as the user types, records that the answer changed and paints the
 * list rows. Notifications reflected from the parent reach OnChildNotify, which marks the change
 * and runs AutoComplete; that in turn rewrites the selection and the edit's text. m_bCompleting is
 * shared by the two, so that an update caused by the rewriting does not start another completion.
 */
#include "pages/CInterviewComboBox.h"

#include <algorithm>
#include <vector>

#include "pages/InterviewAnswerText.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/WinMessages.h"

IMPLEMENT_DYNCREATE(CInterviewComboBox, CComboBox)

namespace {

constexpr UINT kEditChildId = 1001;

} // namespace

int CInterviewComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    const int result = CComboBox::OnCreate(lpCreateStruct);
    // A combo without an edit child leaves m_edit with no window, which is why the other methods
    // test its handle first.
    if (result != -1 && ::GetDlgItem(m_hWnd, kEditChildId))
        m_edit.SubclassDlgItem(kEditChildId, this);
    return result;
}

BOOL CInterviewComboBox::IsChanged() const {
    return m_bChanged || (m_edit.GetSafeHwnd() && m_edit.GetModify());
}

BOOL CInterviewComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* pResult) {
    if (message == WM_COMMAND) {
        const UINT code = HIWORD(wParam);
        if (code == CBN_SELCHANGE) {
            m_bChanged = TRUE;
        } else if (code == CBN_EDITUPDATE && m_edit.GetSafeHwnd() && !m_bCompleting) {
            // Recorded here because replacing the text in AutoComplete may reset the edit's own
            // modify flag.
            m_bChanged = TRUE;
            m_bCompleting = TRUE;
            AutoComplete();
            m_bCompleting = FALSE;
        }
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CInterviewComboBox::AutoComplete() {
    if (!m_edit.GetSafeHwnd())
        return;
    CString typed;
    m_edit.GetWindowText(typed);
    typed.Trim();
    if (typed.IsEmpty())
        return;
    // Copied in list order, so the winner's index also serves for SetCurSel.
    std::vector<CString> items;
    for (int i = 0; i < GetCount(); ++i) {
        CString item;
        GetLBText(i, item);
        items.push_back(item);
    }
    const int winner = InterviewAutoCompleteMatch(typed, items);
    // Saved and restored, so a direct call is guarded too and a nested one leaves its caller's
    // guard set.
    const BOOL guard = m_bCompleting;
    m_bCompleting = TRUE;
    if (winner >= 0) {
        int start = 0, end = 0;
        m_edit.GetSel(start, end);
        SetCurSel(winner);
        const CString& text = items[static_cast<size_t>(winner)];
        m_edit.SetWindowText(text);
        // With "cal" typed and "California" found, the caret stays at 3; an end beyond the item's
        // length is cut to that length.
        const int caret = std::min(end, text.GetLength());
        m_edit.SetSel(caret, caret);
    } else {
        // Dropping the list's choice empties the edit too; what the user
        // typed stays.
        CString text;
        int start = 0, end = 0;
        m_edit.GetWindowText(text);
        m_edit.GetSel(start, end);
        SetCurSel(-1);
        m_edit.SetWindowText(text);
        m_edit.SetSel(start, end);
    }
    m_bCompleting = guard;
}

void CInterviewComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {
    // The filler sets both heights from the input font.
}

void CInterviewComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    // An empty list is drawn with item -1, which has no text to fetch.
    if (!dis || static_cast<int>(dis->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const CRect r(dis->rcItem);
    dc->FillSolidRect(&r, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    CString text;
    GetLBText(static_cast<int>(dis->itemID), text);
    const int split = text.Find(": ");
    // "CA: California" splits at 2: "CA:" goes left and "California" starts m_nDropWidth further
    // right. Without a width or a separator the text is drawn whole.
    if (m_nDropWidth > 0 && split > 0) {
        dc->TextOut(r.left + 1, r.top, text.Left(split + 1));
        dc->TextOut(r.left + 1 + m_nDropWidth, r.top, text.Mid(split + 2));
    } else {
        dc->TextOut(r.left + 1, r.top, text);
    }
    if (dis->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&r);
}
