/*
 * Sets up and restores the device context around an item's drawing, and measures item text.
 * BeginFace and EndFace work as a pair: the Face carries the old text colour and background mode
 * from one to the other.
 */
#include "controls/OwnerDrawnItem.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/SystemMetrics.h"

namespace OwnerDrawnItem {

Face BeginFace(CDC* dc, const CRect& item, bool selected) {
    dc->FillSolidRect(&item, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    Face face;
    face.dc = dc;
    face.oldText =
        dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    face.oldMode = dc->SetBkMode(TRANSPARENT);
    return face;
}

void EndFace(const Face& face) {
    face.dc->SetBkMode(face.oldMode);
    face.dc->SetTextColor(face.oldText);
}

int TextWidth(CListBox& list, const CString& text, TEXTMETRIC& tm) {
    CClientDC dc(&list);
    CFont* font = list.GetFont();
    // A new context does not start with the list's font, so it is selected before measuring and
    // the old one put back before the context goes.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.GetTextMetrics(&tm);
    const int width = dc.GetTextExtent(text).cx;
    if (old)
        dc.SelectObject(old);
    return width;
}

} // namespace OwnerDrawnItem
