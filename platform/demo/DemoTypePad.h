// Demo window: takes the focus on a click and shows what is typed into it
// (Backspace takes the last character back).
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CWnd.h"

class CDemoTypePad : public CWnd {
public:
    CString text;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnChar(UINT c, UINT repeat, UINT flags) override;
    void OnPaint() override;
};
