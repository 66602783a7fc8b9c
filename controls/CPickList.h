// The modal pick-list dialog (template 159): the list's title as caption
// and its items in a drop-down combo box (control 1005).  It ends with the
// chosen item's place among the entry's texts counting the title as the
// first (so the first item gives 2), or 0 when nothing was chosen.
//
// DoPick looks a field's text up in pick list `list` of the main resource
// file: a known value is written back in the list's own spelling without
// asking; otherwise (or when `pick` asks for the dialog anyway) the user
// chooses.  The value copied into `buffer` is cut to `bufferSize` - 1
// characters.  FALSE when the list is missing or has no items, or nothing is
// chosen.
#pragma once

#include "controls/PickEntry.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"

class CResourceFile;

class CPickList : public CDialog {
    DECLARE_DYNAMIC(CPickList)
public:
    static constexpr UINT kTemplate = 159;
    static constexpr int kComboId = 1005;

    CPickList(int list, const PickEntry& entry, int preselect, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int GetListNumber() const { return m_nList; }

private:
    int m_nList;
    const PickEntry& m_entry;
    int m_nPreselect;
    CComboBox m_combo;
};

BOOL DoPick(CResourceFile* file, int list, LPTSTR buffer, int bufferSize, BOOL pick,
            CWnd* pParent = nullptr);
// On the main resource file of the content-module holder.
BOOL DoPick(int list, LPTSTR buffer, int bufferSize, BOOL pick, CWnd* pParent = nullptr);
