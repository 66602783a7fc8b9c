/*
 * Asks before an entry is removed, and moves the focus once the list has changed. The removal
 * itself comes from the caller, who must refill the list before MoveFocus, as that goes by the
 * current count.
 */
#include "pages/SavedEntryDelete.h"

#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CListBox.h"
#include "platform/window/MessageBoxDefs.h"

namespace SavedEntryDelete {

BOOL Confirm(const CString& name, LPCTSTR kind, const std::function<BOOL()>& remove) {
    const CString question = name + "\n\nDo you want to delete this " + kind + "?";
    // No is the default button, so a stray Enter deletes nothing.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return FALSE;
    // The result reports the user's Yes, even when `remove` fails.
    if (remove()) {
        if (CQORDoc* doc = IShellHost::CurrentDocument())
            doc->SetModifiedFlag(TRUE);
    }
    return TRUE;
}

void MoveFocus(CWnd& dialog, CListBox& list, int listId, int cancelId) {
    if (CWnd* next = dialog.GetDlgItem(list.GetCount() > 0 ? listId : cancelId))
        next->SetFocus();
}

} // namespace SavedEntryDelete
