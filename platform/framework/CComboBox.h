// The framework's combo box object: CB_ messages as members.
#pragma once

#include "platform/framework/COwnerDrawList.h"
#include "platform/window/ListBoxDefs.h"

class CComboBox : public COwnerDrawList {
    DECLARE_DYNAMIC(CComboBox)
public:
    // Tells the shared list base that it drives a combo box.
    CComboBox() : COwnerDrawList(Kind::ComboBox) {}
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Start is in the low word and end in the high word: 0x00050002 means 2 to 5.
    DWORD GetEditSel() const { return static_cast<DWORD>(Send(CB_GETEDITSEL)); }
    BOOL LimitText(int nMaxChars) {
        return static_cast<BOOL>(Send(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
    }
    // Positions are cut to 16 bits, so -1 travels as 0xFFFF. By the Win32 rule SetEditSel(0, -1)
    // selects all the text, and a start of -1 removes the selection.
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        return static_cast<BOOL>(
            Send(CB_SETEDITSEL, 0,
                 MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
    }
    // No buffer size is passed, so lpszText must have room for the whole item and its terminator;
    // the CString form avoids that.
    int GetLBText(int nIndex, LPTSTR lpszText) const { return GetItemText(nIndex, lpszText); }
    void GetLBText(int nIndex, CString& rString) const { GetItemText(nIndex, rString); }
    int GetLBTextLen(int nIndex) const { return GetItemTextLen(nIndex); }
    // In Win32 an index of -1 means the selection field rather than a list item.
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return static_cast<int>(
            Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
    }
    int SetExtendedUI(BOOL bExtended = TRUE) {
        return static_cast<int>(Send(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended)));
    }
    BOOL GetExtendedUI() const { return static_cast<BOOL>(Send(CB_GETEXTENDEDUI)); }
    // The rectangle comes back in screen coordinates.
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
    // The clipboard messages go to the combo box window itself, not directly to its edit field.
    void Clear() { Send(WM_CLEAR); }
    void Copy() { Send(WM_COPY); }
    void Cut() { Send(WM_CUT); }
    void Paste() { Send(WM_PASTE); }
};
