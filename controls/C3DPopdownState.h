// The list that drops below a state control: the codes, the names, or a
// free list that the owner fills.  Picking an entry puts it into the
// owner's edit.
#pragma once

#include "controls/C3DPopdownChild.h"
#include "controls/CStateListBox.h"

class CEdit;

class C3DPopdownState : public C3DPopdownChild {
    DECLARE_DYNAMIC(C3DPopdownState)
public:
    enum { kModeFreeList = 0, kModeCodes = 1, kModeNames = 2 };
    static constexpr UINT kListId = 100;
    static constexpr int kMaxRows = 8;

    C3DPopdownState() = default;
    ~C3DPopdownState() override;

    BOOL Create(CWnd* pParent, CEdit* pEdit, CWnd* pButton);
    // Refills the list for a mode; FALSE for an unknown mode.
    BOOL SetMode(int mode);
    int GetMode() const { return m_nMode; }
    static CString GetStateCode(const char* text);
    static CString GetStateName(const char* text);
    // The first entry of the list in the mode that begins with the text
    // (case ignored); "" when none.
    CString FindPrefix(const char* text) const;
    // The free list's entry sharing the longest start with the text (case
    // ignored), the first on a tie; -1 when none shares a first character.
    int FindLongestStart(const char* text) const;
    // The list entry that an edit text names: its completion in the code
    // and name modes, the entry itself in the free list; -1 when none.
    int EntryFor(const CString& text) const;

    void HidePopup() override;
    void ShowPopup() override;
    void PositionPopup(CWnd* pRelativeTo) override;
    // The list's selection into the edit; `close` closes the list and gives
    // the edit the focus.
    void TakeSelection(BOOL close);
    CStateListBox& GetList() { return m_list; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CStateListBox m_list;
    CEdit* m_pOwnerEdit = nullptr;
    int m_nMode = kModeCodes;
    int m_nCurrent = 0;
    int m_nCount = 71;
};
