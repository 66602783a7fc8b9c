// A key of a pop-down (keypad keys, calendar arrows): a button control
// whose caption is drawn flat and whose colours, once set, follow the
// system colours again on the next colour change.
#pragma once

#include "controls/CBtnCtrl.h"

class CPadButton : public CBtnCtrl {
    DECLARE_DYNAMIC(CPadButton)
public:
    CPadButton() = default;
    void SetFlatCaption() { m_bCaptionShadow = FALSE; }
    void SetKeyColors(COLORREF face, COLORREF text, COLORREF highlight) {
        SetColors(face, text, highlight, FALSE);
        m_bCustomColors = FALSE;
    }
};
