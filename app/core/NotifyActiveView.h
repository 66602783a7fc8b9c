// Asks the view on screen to commit what is being typed into it (a form
// view writes its edited field to the content module), so that whoever
// reads the module's values next sees the user's latest entry.
#pragma once

#include "platform/core/WinTypes.h"

// The view's answer to WM_FORM_COMMITFIELD (nonzero: the view refused), or
// 0 when there is no main window, no active view, or the program is not the
// active application.
LRESULT NotifyActiveView();
