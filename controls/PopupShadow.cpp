/*
 * Paints a pop-up's rounded box over a shadow laid down with a checker pattern brush. Draw paints
 * the shadow with the brush that Create makes, so Create has to succeed first; Free may be
 * followed by another Create.
 */
#include "controls/PopupShadow.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"

namespace {

// Destination AND pattern: the checker's black pixels darken, its white
// ones leave what is below.
constexpr DWORD kDestAndPattern = 0xA000C9;
// How far the shadow lies off the box, and the corners' diameter.
constexpr int kShadowOffset = 8;
constexpr int kShadowCorner = 16;

} // namespace

BOOL PopupShadow::Create() {
    Free();
    static const WORD kRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    return m_checker.CreateBitmap(8, 8, 1, 1, kRows) && m_brush.CreatePatternBrush(&m_checker);
}

void PopupShadow::Free() {
    // The brush goes before the bitmap it was made from.
    m_brush.DeleteObject();
    m_checker.DeleteObject();
}

void PopupShadow::Draw(CDC* dc, int w, int h, COLORREF body) {
    {
        const int saved = dc->SaveDC();
        CRgn round;
        // For a pop-up of 100 by 60 the shadow spans 8, 8 to 100, 60 and the box 0, 0 to 92, 52.
        round.CreateRoundRectRgn(kShadowOffset, kShadowOffset, w, h, kShadowCorner, kShadowCorner);
        dc->SelectClipRgn(&round);
        dc->SetBrushOrg(0, 0);
        CBrush* old = dc->SelectObject(&m_brush);
        // A one-bit pattern takes the text colour for its 0 bits and the background colour for its
        // 1 bits, so the AND needs black and white here.
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkColor(RGB(255, 255, 255));
        dc->PatBlt(kShadowOffset, kShadowOffset, w - kShadowOffset, h - kShadowOffset,
                   kDestAndPattern);
        dc->SelectObject(old);
        // Lifts the clip region, which would otherwise cut off the box's top and left edges.
        dc->RestoreDC(saved);
    }
    CPen edge(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill(body);
    CPen* oldPen = dc->SelectObject(&edge);
    CBrush* oldBrush = dc->SelectObject(&fill);
    dc->RoundRect(0, 0, w - kShadowOffset, h - kShadowOffset, kShadowCorner, kShadowCorner);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
