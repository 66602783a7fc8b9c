#include "platform/framework/CListBox.h"

#include <string>

#include "platform/framework/OwnerDrawNotify.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const {
    int n = GetTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetText(nIndex, s.data());
    s.resize(static_cast<size_t>(n));
    rString = CString(s);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    BOOL answered = FALSE;
    if (OwnerDrawNotify(*this, m_bItemLeftToParent, message, lParam, pResult, answered))
        return answered;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
