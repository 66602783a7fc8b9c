// Which copy of a form is meant when it is opened or one of its copies
// deleted: answered at once when the form has at most one copy, else by
// the form copies dialog.
#pragma once

#include "platform/core/WinTypes.h"

// The chosen copy (also written to `copy`), or 0 when the user closed the
// dialog without choosing.  `mode` is CFormCopiesDlg's open or delete mode.
BYTE ChooseFormCopy(int mode, WORD form, BYTE& copy, BOOL newAllowed);

// 1 with the copy written when no dialog is needed, else 0.
int PickSingleCopy(int mode, WORD form, BYTE& copy);
