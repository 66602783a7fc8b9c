// The framework's list box object: LB_ messages as members, and the
// owner-draw hooks a derived list answers through reflected messages.
#pragma once

#include "platform/framework/COwnerDrawList.h"
#include "platform/window/ListBoxDefs.h"

class CListBox : public COwnerDrawList {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() : COwnerDrawList(Kind::ListBox) {}
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetSel(int nIndex) const {
        return static_cast<int>(Send(LB_GETSEL, static_cast<WPARAM>(nIndex)));
    }
    int SetSel(int nIndex, BOOL bSelect = TRUE) {
        return static_cast<int>(Send(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
    }
    int GetSelCount() const { return static_cast<int>(Send(LB_GETSELCOUNT)); }
    int GetSelItems(int nMaxItems, LPINT rgIndex) const {
        return static_cast<int>(Send(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems),
                                     reinterpret_cast<LPARAM>(rgIndex)));
    }
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
        return static_cast<int>(
            Send(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect),
                 MAKELPARAM(static_cast<WORD>(nFirstItem), static_cast<WORD>(nLastItem))));
    }
    int GetCaretIndex() const { return static_cast<int>(Send(LB_GETCARETINDEX)); }
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) {
        return static_cast<int>(Send(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return static_cast<int>(
            Send(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return GetItemText(nIndex, lpszBuffer); }
    void GetText(int nIndex, CString& rString) const { GetItemText(nIndex, rString); }
    int GetTextLen(int nIndex) const { return GetItemTextLen(nIndex); }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return static_cast<int>(Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex),
                                     MAKELPARAM(static_cast<WORD>(cyItemHeight), 0)));
    }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
        return static_cast<BOOL>(Send(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                                      reinterpret_cast<LPARAM>(rgTabStops)));
    }
    BOOL SetTabStops() { return SetTabStops(0, nullptr); }
    BOOL SetTabStops(const int& cxEachStop) {
        return SetTabStops(1, const_cast<int*>(&cxEachStop));
    }
};
