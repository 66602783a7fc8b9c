#include "platform/framework/CComboBox.h"

#include <string>

#include "platform/framework/OwnerDrawNotify.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int n = GetLBTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetLBText(nIndex, s.data());
    s.resize(static_cast<size_t>(n));
    rString = CString(s);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    BOOL answered = FALSE;
    if (OwnerDrawNotify(*this, m_bItemLeftToParent, message, lParam, pResult, answered))
        return answered;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
