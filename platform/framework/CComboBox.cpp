/*
 * Creates the child window from the "ComboBox" class, with no caption.
 */
#include "platform/framework/CComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, COwnerDrawList)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}
