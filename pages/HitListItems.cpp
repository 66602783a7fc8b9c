/*
 * Sizes and paints list box titles beside an optional mark. MeasureTitle and DrawTitle share
 * kTextInset, so the width tested for wrapping starts where the text is drawn.
 */
#include "pages/HitListItems.h"

#include "controls/CBMPImage.h"
#include "controls/OwnerDrawnItem.h"
#include "platform/core/CRect.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"

namespace HitListItems {

UINT MeasureTitle(CListBox& list, int index) {
    CString text;
    list.GetText(index, text);
    CRect client;
    list.GetClientRect(&client);
    TEXTMETRIC tm{};
    const int width = OwnerDrawnItem::TextWidth(list, text, tm);
    const int line = tm.tmHeight > 0 ? tm.tmHeight : 16;
    // With a client width of 200 and a thumb of 17, room is 163: a title 170 wide gets two lines.
    const int room = client.Width() - kTextInset - ::GetSystemMetrics(SM_CXHTHUMB);
    return static_cast<UINT>(width > room ? 2 * line : line);
}

void DrawTitle(CListBox& list, const DRAWITEMSTRUCT* dis, CBMPImage* mark) {
    // An item number of -1 means the list box has no item to draw.
    if (dis->itemID == static_cast<UINT>(-1))
        return;
    OwnerDrawnItem::Paint(dis, [&](CDC* dc, const CRect& item) {
        if (mark && !mark->IsEmpty())
            mark->DrawTransparent(dc, item.left, item.top, mark->GetWidth(), mark->GetHeight(), 0,
                                  0, RGB(255, 0, 255));
        CString text;
        list.GetText(static_cast<int>(dis->itemID), text);
        CRect textRect(item.left + kTextInset, item.top, item.right, item.bottom);
        // DT_NOPREFIX keeps an '&' in a title as a plain character instead of underlining the next
        // one.
        dc->DrawText(text, &textRect, DT_WORDBREAK | DT_NOPREFIX);
    });
}

} // namespace HitListItems
