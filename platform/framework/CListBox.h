// The framework's list box object: LB_ messages as members, and the
// owner-draw hooks a derived list answers through reflected messages.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/window/ListBoxDefs.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const { return static_cast<int>(Send(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(Send(LB_GETCURSEL)); }
    int SetCurSel(int nSelect) {
        return static_cast<int>(Send(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
    }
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
    int GetTopIndex() const { return static_cast<int>(Send(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) {
        return static_cast<int>(Send(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
    }
    int GetCaretIndex() const { return static_cast<int>(Send(LB_GETCARETINDEX)); }
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) {
        return static_cast<int>(Send(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
    }
    DWORD_PTR GetItemData(int nIndex) const {
        return static_cast<DWORD_PTR>(Send(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return static_cast<int>(
            Send(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
    }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return static_cast<int>(
            Send(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    int GetText(int nIndex, LPTSTR lpszBuffer) const {
        return static_cast<int>(
            Send(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const {
        return static_cast<int>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
    }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return static_cast<int>(Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex),
                                     MAKELPARAM(static_cast<WORD>(cyItemHeight), 0)));
    }
    int GetItemHeight(int nIndex) const {
        return static_cast<int>(Send(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
    }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
        return static_cast<BOOL>(Send(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                                      reinterpret_cast<LPARAM>(rgTabStops)));
    }
    BOOL SetTabStops() { return SetTabStops(0, nullptr); }
    BOOL SetTabStops(const int& cxEachStop) {
        return SetTabStops(1, const_cast<int*>(&cxEachStop));
    }
    int AddString(LPCTSTR lpszItem) {
        return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
    }
    int DeleteString(UINT nIndex) { return static_cast<int>(Send(LB_DELETESTRING, nIndex)); }
    int InsertString(int nIndex, LPCTSTR lpszItem) {
        return static_cast<int>(
            Send(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
    }
    void ResetContent() { Send(LB_RESETCONTENT); }
    int FindString(int nStartAfter, LPCTSTR lpszItem) const {
        return static_cast<int>(Send(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                     reinterpret_cast<LPARAM>(lpszItem)));
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
        return static_cast<int>(Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                     reinterpret_cast<LPARAM>(lpszFind)));
    }
    int SelectString(int nStartAfter, LPCTSTR lpszItem) {
        return static_cast<int>(Send(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                     reinterpret_cast<LPARAM>(lpszItem)));
    }

    // Owner-drawn lists: the parent reflects these to the list object.
    // Not overridden, they leave the item to the parent's own OnDrawItem
    // and OnMeasureItem, which then see the message as if never reflected.
    virtual void DrawItem(LPDRAWITEMSTRUCT) { m_bItemLeftToParent = true; }
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) { m_bItemLeftToParent = true; }
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    bool m_bItemLeftToParent = false;
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessage(m_hWnd, m, w, l);
    }
};
