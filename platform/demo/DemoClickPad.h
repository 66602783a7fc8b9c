// Demo window: counts left clicks and shows one red square per click; a
// double click starts it over.
#pragma once

#include "platform/framework/CWnd.h"

class CDemoClickPad : public CWnd {
public:
    int clicks = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnPaint() override;
};
