#include "platform/framework/CListBox.h"

#include <string>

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
    switch (message) {
    case WM_DRAWITEM:
        m_bItemLeftToParent = false;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (m_bItemLeftToParent)
            return FALSE;
        break;
    case WM_MEASUREITEM:
        m_bItemLeftToParent = false;
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (m_bItemLeftToParent)
            return FALSE;
        break;
    case WM_COMPAREITEM:
        if (pResult)
            *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
