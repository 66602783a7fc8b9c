// The dialog box window class ("#32770") and the dialog manager: building a
// dialog's controls from its template in dialog units with the template's
// font, the default processing of dialog windows (default button, focus,
// WM_NEXTDLGCTL, background colour, Esc as IDCANCEL), and IsDialogMessage,
// which applies the keyboard rules of DialogNavigator to the live controls.
#pragma once

#include <string>

#include "platform/stdcontrols/DialogNavigator.h"
#include "platform/stdcontrols/DialogTemplate.h"
#include "platform/window/WinUser.h"

namespace platform {

class DialogManager {
public:
    static void Register();
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The template's font (one per face and size, kept for the run); the
    // system font when the template names none.
    static HFONT FontFor(const DialogTemplate& t);
    static SIZE BaseUnitsFor(const DialogTemplate& t);
    // The dialog's window rectangle for its template: the client area in
    // dialog units, the frame its styles add, placed in screen coordinates
    // (DS_CENTER centres it on its owner or the screen).
    static RECT WindowRectFor(const DialogTemplate& t, HWND owner);
    // Makes the template's controls in the dialog window, gives them the
    // dialog's font and remembers the base units; false when a control
    // cannot be made (its class is unknown).
    static bool CreateControls(HWND dialog, const DialogTemplate& t, std::string& error);
    // The first tab stop gets the focus (an edit has its text selected).
    static void SetInitialFocus(HWND dialog);
    // The control that last had the focus gets it back, else the first tab
    // stop does.
    static void RestoreFocus(HWND dialog);
    // Moves the focus the way the dialog manager does and keeps the shown
    // default button right.
    static void MoveFocus(HWND dialog, HWND control, bool selectAll);
};

} // namespace platform

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
