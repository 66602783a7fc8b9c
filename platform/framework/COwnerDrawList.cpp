#include "platform/framework/COwnerDrawList.h"

#include <string>

IMPLEMENT_DYNAMIC(COwnerDrawList, CWnd)

void COwnerDrawList::GetItemText(int nIndex, CString& rString) const {
    int n = GetItemTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetItemText(nIndex, s.data());
    s.resize(static_cast<size_t>(n));
    rString = CString(s);
}

BOOL COwnerDrawList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    bool handled = true;
    switch (message) {
    case WM_DRAWITEM:
        m_bItemLeftToParent = false;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        m_bItemLeftToParent = false;
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        if (pResult)
            *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    default:
        handled = false;
    }
    if (!handled)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    if (m_bItemLeftToParent)
        return FALSE;
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
