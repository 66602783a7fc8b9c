// Questions about windows that views and dialogs share.
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;

// TRUE when `other` is `window` or one of its siblings, found by walking the
// siblings from the first; FALSE when either is missing or has no handle.
BOOL IsWindowAfter(CWnd* window, CWnd* other);
