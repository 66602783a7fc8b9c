#include "platform/window/TopLevelView.h"

#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinStyles.h"

namespace platform {

TopLevelView::Kind TopLevelView::KindOf(DWORD style, DWORD exStyle, const std::string& className,
                                        bool owned) {
    // A dialog box is a dialog to the desktop even with no window to be
    // kept above (a message box with none): it offers no minimising.
    if ((style & WS_CAPTION) == WS_CAPTION)
        return owned || className == "#32770" ? Dialog : Frame;
    // Menus and drop-down lists say what they are: the menu class, or the
    // tool-window style a drop-down list is made with.
    if (className == "#32768" || (exStyle & WS_EX_TOOLWINDOW))
        return Menu;
    // A dialog box is a dialog to the desktop with or without its caption:
    // shown as a tip it would float over every other window and stay
    // behind when its owner moves.
    if (owned && className == "#32770")
        return PlainDialog;
    return owned ? Tip : Splash;
}

RECT TopLevelView::ShownPart(Kind kind, const RECT& window, DWORD style, DWORD exStyle) {
    if (!Decorated(kind))
        return window;
    int border = 0;
    if (style & WS_THICKFRAME)
        border = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    int caption = (exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION)
                                               : GetSystemMetrics(SM_CYCAPTION);
    RECT r{window.left + border, window.top + border + caption, window.right - border,
           window.bottom - border};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

} // namespace platform
