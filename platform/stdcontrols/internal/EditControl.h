// The window class "Edit": the edit control over EditBuffer.  It answers
// the EM_ messages, keys and characters (Ctrl+C, X, V and Z, Shift+Delete,
// Shift+Insert, Ctrl+Insert with the clipboard), the mouse, WM_SETTEXT and
// WM_GETTEXT (with soft breaks under EM_FMTLINES), and tells its parent
// EN_UPDATE, EN_CHANGE (also for text set by the program, except in a
// multi-line edit), EN_MAXTEXT, EN_SETFOCUS, EN_KILLFOCUS, EN_HSCROLL and
// EN_VSCROLL.  Subclasses filter keys by handling WM_KEYDOWN and WM_CHAR
// before passing them on.
#pragma once

#include "platform/stdcontrols/internal/EditBuffer.h"
#include "platform/window/WinUser.h"

namespace platform {

class EditControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void Register();
    // The engine of an edit window (NULL for any other window).
    static EditBuffer* Buffer(HWND hwnd);
    // The first line shown and the horizontal scroll in pixels.
    static int FirstVisibleLine(HWND hwnd);
};

} // namespace platform
