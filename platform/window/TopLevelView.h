// One top-level window as a desktop backend sees it: which kind of OS
// window stands for it, where (virtual-screen coordinates) and with what
// title.  The window layer describes every shown top-level this way; a
// backend that gives each top-level a window of the real desktop keeps its
// OS windows in step with the list.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace platform {

struct TopLevelView {
    enum Kind {
        Frame, // a captioned window of its own: decorated, in the task bar
        // A captioned window with an owner, or a captioned dialog box:
        // decorated, kept above its owner.
        Dialog,
        // A dialog box without a caption, with an owner (a wizard of
        // pictures, a question in a frame of its own): a dialog window of
        // the desktop kept above its owner, as Dialog, but not decorated.
        PlainDialog,
        Menu,   // a pop-up menu or list: no decoration, takes no focus
        Tip,    // any other captionless pop-up with an owner (tips, bubbles)
        Splash, // a captionless window with no owner: borderless, on its own
    };

    HWND hwnd = nullptr;
    Kind kind = Frame;
    HWND owner = nullptr;
    RECT window{}; // the whole window
    // The part the OS window shows: for Frame and Dialog the window less the
    // border and caption the desktop draws in their place, so one title bar
    // is seen, not two; for the others the whole window.
    RECT shown{};
    std::string title;    // Windows-1252
    HICON icon = nullptr; // the window class's icon, or null
    bool resizable = false;
    bool minimizable = false; // a minimise box (WS_MINIMIZEBOX)
    bool maximizable = false; // a maximise box (WS_MAXIMIZEBOX)
    bool enabled = true;
    bool minimized = false;
    bool maximized = false; // maximised and sizable: the desktop maximises it
    bool active = false;
    // A Menu that is a drop-down list (of a combo box), not a menu.
    bool list = false;

    static Kind KindOf(DWORD style, DWORD exStyle, const std::string& className, bool owned);
    static bool Decorated(Kind kind) { return kind == Frame || kind == Dialog; }
    // The program's own windows to the desktop, which it raises and gives
    // the focus; the others are pop-ups over them.
    static bool Managed(Kind kind) { return Decorated(kind) || kind == PlainDialog; }
    // The shown part of a window of this kind and these styles.
    static RECT ShownPart(Kind kind, const RECT& window, DWORD style, DWORD exStyle);
};

} // namespace platform
