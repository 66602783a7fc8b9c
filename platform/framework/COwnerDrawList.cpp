/*
 * Turns item requests into the message number of the box's own kind, and routes reflected
 * owner-draw messages to the virtual hooks. A draw or measure hook that is not overridden raises a
 * flag, and the notification then goes back as unhandled.
 */
#include "platform/framework/COwnerDrawList.h"

#include <string>

IMPLEMENT_DYNAMIC(COwnerDrawList, CWnd)

UINT COwnerDrawList::Number(ItemMessage message) const {
    // Each item message's number for a list box, then for a combo box.
    static constexpr UINT kNumbers[][2] = {
        {LB_GETCOUNT, CB_GETCOUNT},         {LB_GETCURSEL, CB_GETCURSEL},
        {LB_SETCURSEL, CB_SETCURSEL},       {LB_GETTOPINDEX, CB_GETTOPINDEX},
        {LB_SETTOPINDEX, CB_SETTOPINDEX},   {LB_GETITEMDATA, CB_GETITEMDATA},
        {LB_SETITEMDATA, CB_SETITEMDATA},   {LB_GETITEMHEIGHT, CB_GETITEMHEIGHT},
        {LB_ADDSTRING, CB_ADDSTRING},       {LB_DELETESTRING, CB_DELETESTRING},
        {LB_INSERTSTRING, CB_INSERTSTRING}, {LB_RESETCONTENT, CB_RESETCONTENT},
        {LB_FINDSTRING, CB_FINDSTRING},     {LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT},
        {LB_SELECTSTRING, CB_SELECTSTRING}, {LB_GETTEXTLEN, CB_GETLBTEXTLEN},
        {LB_GETTEXT, CB_GETLBTEXT},
    };
    // The enumerator is the row index, so the table and ItemMessage must keep the same order:
    // kGetTextLen is 15 and picks the LB_GETTEXTLEN row.
    return kNumbers[message][m_kind == Kind::ListBox ? 0 : 1];
}

void COwnerDrawList::GetItemText(int nIndex, CString& rString) const {
    int n = GetItemTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    // One char more than the length, for the terminator the box writes; "abc" needs 4 and is cut
    // back to 3.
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
        // Compare never goes to the parent: the default hook's 0 already counts as an answer.
        if (pResult)
            *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    default:
        handled = false;
    }
    if (!handled)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // FALSE leaves *pResult untouched for the parent's handler.
    if (m_bItemLeftToParent)
        return FALSE;
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
