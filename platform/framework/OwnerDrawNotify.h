// List and combo boxes answer their owner-draw notifications alike: the
// control object draws, measures and compares its own items, and one whose
// class does not draw them leaves the message to its parent's own handlers.
#pragma once

#include "platform/window/WinMessages.h"
#include "platform/window/WinUser.h"

// True when `message` is an owner-draw notification; `answered` then says
// whether the control took it (else the parent handles it).
template <class Control>
bool OwnerDrawNotify(Control& control, bool& leftToParent, UINT message, LPARAM lParam,
                     LRESULT* pResult, BOOL& answered) {
    switch (message) {
    case WM_DRAWITEM:
        leftToParent = false;
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        leftToParent = false;
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        if (pResult)
            *pResult = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        answered = TRUE;
        return true;
    default:
        return false;
    }
    answered = leftToParent ? FALSE : TRUE;
    if (answered && pResult)
        *pResult = TRUE;
    return true;
}
