// Paints a window through a memory bitmap of its client's size, filled
// with a ground colour first, so the window never shows a half-drawn state.
#pragma once

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CBitmap.h"

class BufferedPaint {
public:
    // `draw(CDC*, const CRect& client)` draws into the memory DC.
    template <class Draw> static void Paint(CWnd& wnd, COLORREF ground, Draw draw) {
        CPaintDC dc(&wnd);
        CRect client;
        wnd.GetClientRect(&client);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.FillSolidRect(&client, ground);
        draw(&memory, client);
        dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
};
