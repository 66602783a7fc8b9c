/*
 * Watches the active window while a pop-down is open by replacing its window procedure. Install
 * records the popup and its button and puts FilterProc in place; Remove gives the old procedure
 * back. A single shared record holds all this, so one pop-down at most is tracked at a time.
 * FilterProc reads that record to decide whether an activation change closes the popup.
 */
#include "controls/PopdownFilter.h"

#include "controls/C3DPopdownChild.h"
#include "platform/window/ReplacedWindowProc.h"

namespace {

constexpr char kPopdownOldProcProp[] = "QorPopdownOldProc";

struct Record {
    C3DPopdownChild* popup = nullptr;
    HWND button = nullptr;
    platform::ReplacedWindowProc replaced{kPopdownOldProcProp};
};

Record& TheRecord() {
    static Record record;
    return record;
}

} // namespace

C3DPopdownChild* PopdownFilter::GetOpen() {
    return TheRecord().popup;
}

HWND PopdownFilter::GetReplaced() {
    return TheRecord().replaced.Window();
}

HWND PopdownFilter::Install(C3DPopdownChild* popup, HWND button) {
    Record& r = TheRecord();
    // Another popup still on show is hidden before its record is overwritten.
    if (r.popup && r.popup != popup) {
        C3DPopdownChild* other = r.popup;
        if (other->m_hWnd && other->IsWindowVisible())
            other->HidePopup();
    }
    // Does nothing if hiding has already cleared the record; otherwise it restores the window
    // before the record is reused.
    Remove(r.popup);
    r = Record{};
    HWND active = ::GetActiveWindow();
    if (!active || !::IsWindow(active))
        return nullptr;
    r.popup = popup;
    r.button = button;
    r.replaced.Replace(active, &PopdownFilter::FilterProc);
    return active;
}

void PopdownFilter::Remove(C3DPopdownChild* popup) {
    Record& r = TheRecord();
    // A popup that is not the recorded one must not undo the filter of the one that is.
    if (!popup || r.popup != popup)
        return;
    // The copy keeps what Restore needs while the record is cleared, so FilterProc finds no open
    // popup if a message arrives from here on.
    platform::ReplacedWindowProc was = r.replaced;
    r = Record{};
    if (const HWND replaced = was.Restore()) {
        // While the popup was open, WM_NCACTIVATE was held back, so a window that has since lost
        // activation needs its frame drawn again.
        if (::GetActiveWindow() != replaced) {
            ::RedrawWindow(replaced, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
            ::RedrawWindow(replaced, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
        }
    }
}

LRESULT PopdownFilter::FilterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record& r = TheRecord();
    // Read before anything closes the pop-down and gives the procedure back.
    const WNDPROC oldProc = platform::ReplacedWindowProc::Previous(kPopdownOldProcProp, hWnd);
    // Answered without the old procedure, so the caption keeps its active look while the popup has
    // the activation.
    if (message == WM_NCACTIVATE && r.popup)
        return 1;
    if ((message == WM_ACTIVATE || message == WM_ACTIVATEAPP) && r.popup && r.popup->m_hWnd) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        const HWND under = ::WindowFromPoint(cursor);
        const HWND focus = ::GetFocus();
        const HWND pop = r.popup->m_hWnd;
        const bool focusInside = focus && (focus == pop || ::IsChild(pop, focus));
        const bool overButton = r.button && under == r.button;
        // Closes the popup only if it holds the focus and the cursor is off its button; either way
        // the message still goes on to the old procedure.
        if (!overButton && focusInside)
            r.popup->HidePopup();
    }
    if (!oldProc)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    return ::CallWindowProc(oldProc, hWnd, message, wParam, lParam);
}
