// What list and combo boxes share: the item messages, which differ between
// the two in number only, and the owner-draw hooks a derived box answers
// through reflected messages.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/window/ListBoxDefs.h"

// Each public item call looks up its message through Number, which depends on the kind fixed at
// construction, and passes it to the window through Send. The box itself holds the items, so the
// calls need a created window and nothing is cached here. In the other direction, OnChildNotify
// receives the reflected owner-draw messages and calls DrawItem, MeasureItem or CompareItem.
class COwnerDrawList : public CWnd {
    DECLARE_DYNAMIC(COwnerDrawList)
public:
    int GetCount() const { return static_cast<int>(Send(Number(kGetCount))); }
    int GetCurSel() const { return static_cast<int>(Send(Number(kGetCurSel))); }
    // An nSelect of -1 clears the selection; the cast widens it to the all-ones WPARAM the box
    // expects.
    int SetCurSel(int nSelect) {
        return static_cast<int>(Send(Number(kSetCurSel), static_cast<WPARAM>(nSelect)));
    }
    int GetTopIndex() const { return static_cast<int>(Send(Number(kGetTopIndex))); }
    int SetTopIndex(int nIndex) {
        return static_cast<int>(Send(Number(kSetTopIndex), static_cast<WPARAM>(nIndex)));
    }
    // A bad index gives the box's error value -1, here all bits set, which looks the same as an
    // item whose stored data is -1.
    DWORD_PTR GetItemData(int nIndex) const {
        return static_cast<DWORD_PTR>(Send(Number(kGetItemData), static_cast<WPARAM>(nIndex)));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return static_cast<int>(Send(Number(kSetItemData), static_cast<WPARAM>(nIndex),
                                     static_cast<LPARAM>(dwItemData)));
    }
    // The box stores only the pointer value; whoever set it keeps ownership and must free it.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    int GetItemHeight(int nIndex) const {
        return static_cast<int>(Send(Number(kGetItemHeight), static_cast<WPARAM>(nIndex)));
    }
    // Returns the index the item landed on, which in a sorted box need not be the last, or a
    // negative error.
    int AddString(LPCTSTR lpszItem) {
        return static_cast<int>(Send(Number(kAddString), 0, reinterpret_cast<LPARAM>(lpszItem)));
    }
    int DeleteString(UINT nIndex) { return static_cast<int>(Send(Number(kDeleteString), nIndex)); }
    // An index of -1 appends; unlike AddString, this does not sort the item into place.
    int InsertString(int nIndex, LPCTSTR lpszItem) {
        return static_cast<int>(Send(Number(kInsertString), static_cast<WPARAM>(nIndex),
                                     reinterpret_cast<LPARAM>(lpszItem)));
    }
    void ResetContent() { Send(Number(kResetContent)); }
    // Matches by prefix, starting after nStartAfter and wrapping round; -1 searches from the top.
    // FindStringExact needs the whole string to match.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const {
        return static_cast<int>(Send(Number(kFindString), static_cast<WPARAM>(nStartAfter),
                                     reinterpret_cast<LPARAM>(lpszItem)));
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
        return static_cast<int>(Send(Number(kFindStringExact), static_cast<WPARAM>(nIndexStart),
                                     reinterpret_cast<LPARAM>(lpszFind)));
    }
    int SelectString(int nStartAfter, LPCTSTR lpszItem) {
        return static_cast<int>(Send(Number(kSelectString), static_cast<WPARAM>(nStartAfter),
                                     reinterpret_cast<LPARAM>(lpszItem)));
    }

    // Not overridden, they leave the item to the parent's own OnDrawItem
    // and OnMeasureItem, which then see the message as if never reflected.
    virtual void DrawItem(LPDRAWITEMSTRUCT) { m_bItemLeftToParent = true; }
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) { m_bItemLeftToParent = true; }
    // 0 means the two items sort as equal, so a sorted owner-draw box without strings needs an
    // override to get a meaningful order.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    enum class Kind { ListBox, ComboBox };
    explicit COwnerDrawList(Kind kind) : m_kind(kind) {}
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessage(m_hWnd, m, w, l);
    }
    int GetItemTextLen(int nIndex) const {
        return static_cast<int>(Send(Number(kGetTextLen), static_cast<WPARAM>(nIndex)));
    }
    // The box copies without knowing the buffer's size, so lpszText must have room for
    // GetItemTextLen plus the terminator.
    int GetItemText(int nIndex, LPTSTR lpszText) const {
        return static_cast<int>(Send(Number(kGetText), static_cast<WPARAM>(nIndex),
                                     reinterpret_cast<LPARAM>(lpszText)));
    }
    // Empty where the box has no such item.
    void GetItemText(int nIndex, CString& rString) const;

private:
    // The values index the rows of the table in Number; a new message must be added at the same
    // position in both.
    enum ItemMessage {
        kGetCount,
        kGetCurSel,
        kSetCurSel,
        kGetTopIndex,
        kSetTopIndex,
        kGetItemData,
        kSetItemData,
        kGetItemHeight,
        kAddString,
        kDeleteString,
        kInsertString,
        kResetContent,
        kFindString,
        kFindStringExact,
        kSelectString,
        kGetTextLen,
        kGetText
    };
    // The number a box of this kind answers `message` under.
    UINT Number(ItemMessage message) const;

    Kind m_kind;
    // Cleared just before each draw or measure hook and read right after it. An override that
    // calls the base version sets it again, and the parent then gets the message too.
    bool m_bItemLeftToParent = false;
};
