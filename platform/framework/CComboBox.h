// The framework's combo box object: CB_ messages as members.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/window/ListBoxDefs.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    int SetCurSel(int nSelect) {
        return static_cast<int>(Send(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
    }
    DWORD GetEditSel() const { return static_cast<DWORD>(Send(CB_GETEDITSEL)); }
    BOOL LimitText(int nMaxChars) {
        return static_cast<BOOL>(Send(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
    }
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        return static_cast<BOOL>(
            Send(CB_SETEDITSEL, 0,
                 MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
    }
    DWORD_PTR GetItemData(int nIndex) const {
        return static_cast<DWORD_PTR>(Send(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return static_cast<int>(
            Send(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    int GetLBText(int nIndex, LPTSTR lpszText) const {
        return static_cast<int>(
            Send(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
    }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const {
        return static_cast<int>(Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
    }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return static_cast<int>(
            Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
    }
    int GetItemHeight(int nIndex) const {
        return static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
    }
    int SetExtendedUI(BOOL bExtended = TRUE) {
        return static_cast<int>(Send(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended)));
    }
    BOOL GetExtendedUI() const { return static_cast<BOOL>(Send(CB_GETEXTENDEDUI)); }
    void GetDroppedControlRect(LPRECT lprect) const {
        Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
    }
    // The drop-down list is never narrower than the box itself.
    int SetDroppedWidth(UINT nWidth) {
        return static_cast<int>(Send(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(nWidth)));
    }
    int GetDroppedWidth() const { return static_cast<int>(Send(CB_GETDROPPEDWIDTH)); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(Send(CB_GETDROPPEDSTATE)); }
    void ShowDropDown(BOOL bShowIt = TRUE) { Send(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
    int GetTopIndex() const { return static_cast<int>(Send(CB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) {
        return static_cast<int>(Send(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
    }
    int AddString(LPCTSTR lpszString) {
        return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
    }
    int DeleteString(UINT nIndex) { return static_cast<int>(Send(CB_DELETESTRING, nIndex)); }
    int InsertString(int nIndex, LPCTSTR lpszString) {
        return static_cast<int>(Send(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                     reinterpret_cast<LPARAM>(lpszString)));
    }
    void ResetContent() { Send(CB_RESETCONTENT); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const {
        return static_cast<int>(Send(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                     reinterpret_cast<LPARAM>(lpszString)));
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
        return static_cast<int>(Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                     reinterpret_cast<LPARAM>(lpszFind)));
    }
    int SelectString(int nStartAfter, LPCTSTR lpszString) {
        return static_cast<int>(Send(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                     reinterpret_cast<LPARAM>(lpszString)));
    }
    void Clear() { Send(WM_CLEAR); }
    void Copy() { Send(WM_COPY); }
    void Cut() { Send(WM_CUT); }
    void Paste() { Send(WM_PASTE); }

    // An owner-drawn combo box draws and measures its own items: its parent
    // hands these on to it.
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
