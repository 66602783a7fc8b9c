// The framework's message box: captioned with the program's title, with the
// framework's icon when the caller names none, shown through the
// application object (CWinApp::DoMessageBox) once there is one.  nIDHelp
// is the help context of the box.
#pragma once

#include "platform/core/WinTypes.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
// The text is string nIDPrompt; nIDHelp -1 means the same id as help.
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));
