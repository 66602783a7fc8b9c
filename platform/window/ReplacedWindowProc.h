// A window's procedure replaced by another for a while: a pop-up that keeps
// the caption of the window it came from active, or a tip that hides at the
// first input to the window that has the capture.  The window's own
// procedure is kept in a property of the window, where the replacing
// procedure (which has no context of its own) finds it to pass messages on;
// each kind of replacement names its own property, so that two of them on
// one window each find theirs.
#pragma once

#include "platform/window/WinUser.h"

namespace platform {

class ReplacedWindowProc {
public:
    explicit ReplacedWindowProc(LPCSTR prop) : m_prop(prop) {}

    // Puts `proc` in the place of `hwnd`'s procedure; FALSE when there is no
    // window or one is replaced already.
    BOOL Replace(HWND hwnd, WNDPROC proc);
    // Gives the window its own procedure back and forgets it; the window, or
    // null when none was replaced or it is gone.
    HWND Restore();
    HWND Window() const { return m_hwnd; }

    // For the replacing procedure: the procedure `hwnd` had before it was
    // replaced under `prop`; null when none is kept.
    static WNDPROC Previous(LPCSTR prop, HWND hwnd);

private:
    LPCSTR m_prop;
    HWND m_hwnd = nullptr;
};

} // namespace platform
