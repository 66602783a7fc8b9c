/*
 * Replaces the text in a caller's buffer with a value from the numbered pick list entry of a
 * resource file. DoPick reads and parses the entry and looks the current text up; a match is used
 * at once unless the caller asks to pick, otherwise CPickList shows the items in a modal dialog.
 * The dialog hands the chosen index back through its result, shifted by 2.
 */
#include "controls/CPickList.h"

#include <cstring>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CResourceFile.h"
#include "platform/core/CException.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

IMPLEMENT_DYNAMIC(CPickList, CDialog)

CPickList::CPickList(int list, const PickEntry& entry, int preselect, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_nList(list), m_entry(entry), m_nPreselect(preselect) {}

BOOL CPickList::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_entry.GetTitle());
    CWnd* combo = GetDlgItem(kComboId);
    if (!combo)
        return TRUE;
    m_combo.Attach(combo->m_hWnd);
    m_combo.LimitText(0);
    int widest = 0;
    {
        CDC* dc = m_combo.GetDC();
        // Measures in the dialog's font, so that the item height and drop-down width suit the text
        // shown.
        CFont* old = dc->SelectObject(GetFont());
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        m_combo.SetItemHeight(0, static_cast<UINT>(tm.tmHeight));
        for (int i = 0; i < m_entry.GetCount(); ++i) {
            // The combo must keep this order, since DoPick uses the chosen index directly on the
            // entry.
            m_combo.AddString(m_entry.GetItem(i));
            const CSize size = dc->GetTextExtent(PickEntry::DescriptionOf(m_entry.GetItem(i)));
            if (size.cx > widest)
                widest = size.cx;
        }
        dc->SelectObject(old);
        m_combo.ReleaseDC(dc);
    }
    m_combo.SetDroppedWidth(static_cast<UINT>(widest));
    if (m_nPreselect >= 0)
        m_combo.SetCurSel(m_nPreselect);
    m_combo.SetFocus();
    CenterWindow();
    // The member was attached only for the setup and must let go of the window it does not own.
    m_combo.Detach();
    // FALSE tells the dialog manager that the focus has already been set.
    return FALSE;
}

void CPickList::OnOK() {
    const int chosen = static_cast<int>(SendDlgItemMessage(kComboId, CB_GETCURSEL));
    // The shift keeps the first item (0 becomes 2) apart from 0 for no choice and -1 for a dialog
    // that failed.
    EndDialog(chosen >= 0 ? chosen + 2 : 0);
}

void CPickList::OnCancel() {
    EndDialog(0);
}

BOOL CPickList::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kComboId && HIWORD(wParam) == CBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

namespace {

// Needs a bufferSize of at least 1, which DoPick checks. Longer values are cut: "ABCDE" in a
// buffer of 4 becomes "ABC".
void CopyCut(LPTSTR buffer, int bufferSize, const CString& value) {
    const size_t room = static_cast<size_t>(bufferSize - 1);
    const size_t length = static_cast<size_t>(value.GetLength()) < room
                              ? static_cast<size_t>(value.GetLength())
                              : room;
    std::memcpy(buffer, static_cast<LPCTSTR>(value), length);
    buffer[length] = '\0';
}

} // namespace

// The buffer is input and output: it must hold a terminated string on entry, and it stays
// unchanged whenever the result is FALSE.
BOOL DoPick(CResourceFile* file, int list, LPTSTR buffer, int bufferSize, BOOL pick,
            CWnd* pParent) {
    if (!file || !buffer || bufferSize <= 0)
        return FALSE;
    CString name;
    name.Format("PICK%d", list);
    std::string bytes;
    PickEntry entry;
    if (!file->ReadWholeEntry(name, bytes) || !entry.Parse(bytes) || entry.GetCount() == 0)
        return FALSE;
    const int found = entry.Find(buffer);
    if (found >= 0 && !pick) {
        CopyCut(buffer, bufferSize, PickEntry::ValueOf(entry.GetItem(found)));
        return TRUE;
    }
    if (CWnd* frame = pParent ? pParent->GetTopLevelParent() : AfxGetMainWnd())
        frame->BringWindowToTop();
    INT_PTR result = -1;
    try {
        CPickList dialog(list, entry, pick ? found : -1, pParent);
        result = dialog.DoModal();
    } catch (CException* e) {
        e->Delete();
        result = -1;
    }
    if (result == -1) {
        AfxMessageBox("Can't open picklist dialog box");
        return FALSE;
    }
    const int item = static_cast<int>(result) - 2;
    // A cancelled dialog arrives here as 0 - 2 = -2.
    if (item < 0 || item >= entry.GetCount())
        return FALSE;
    CopyCut(buffer, bufferSize, PickEntry::ValueOf(entry.GetItem(item)));
    return TRUE;
}

BOOL DoPick(int list, LPTSTR buffer, int bufferSize, BOOL pick, CWnd* pParent) {
    CFormModule* holder = CFormModule::GetFormModule();
    return DoPick(holder ? holder->GetMainFile() : nullptr, list, buffer, bufferSize, pick,
                  pParent);
}
