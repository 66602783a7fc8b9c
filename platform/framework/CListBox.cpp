#include "platform/framework/CListBox.h"

IMPLEMENT_DYNAMIC(CListBox, COwnerDrawList)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}
