// Deleting a saved entry of the business file (a bookmark, a saved search)
// from the list of a dialog: the user confirms first, a removal marks the
// document changed so that it reaches the file, and once the list is filled
// again the focus leaves the Delete button, which the dialog disables when
// the list is empty.
#pragma once

#include <functional>

#include "platform/core/CString.h"

class CListBox;
class CWnd;

namespace SavedEntryDelete {

// Asks "<name>\n\nDo you want to delete this <kind>?"; on Yes, `remove`
// takes the entry out.  FALSE when the user says No.
BOOL Confirm(const CString& name, LPCTSTR kind, const std::function<BOOL()>& remove);

// The focus goes to the list at `listId`, or to the button at `cancelId`
// when the list is empty, so that Esc and Enter still reach the dialog.
void MoveFocus(CWnd& dialog, CListBox& list, int listId, int cancelId);

} // namespace SavedEntryDelete
