/*
 * A click brings the focus and with it the keys, which edit the text that OnPaint draws.
 */
#include "platform/demo/DemoTypePad.h"

#include "platform/framework/CPaintDC.h"

void CDemoTypePad::OnLButtonDown(UINT, CPoint) {
    SetFocus();
}

void CDemoTypePad::OnChar(UINT c, UINT, UINT) {
    // Control characters other than Backspace, such as Enter, add nothing.
    if (c == '\b') {
        if (!text.IsEmpty())
            text = text.Left(text.GetLength() - 1);
    } else if (c >= ' ') {
        text += static_cast<char>(c);
    }
    Invalidate();
}

void CDemoTypePad::OnPaint() {
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(4, 4, text);
}
