#include "pages/HitListItems.h"

#include "controls/CBMPImage.h"
#include "platform/core/CRect.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/ControlStyles.h"

namespace HitListItems {

UINT MeasureTitle(CListBox& list, int index) {
    CString text;
    list.GetText(index, text);
    CRect client;
    list.GetClientRect(&client);
    CClientDC dc(&list);
    CFont* font = list.GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const CSize extent = dc.GetTextExtent(text);
    if (old)
        dc.SelectObject(old);
    const int line = tm.tmHeight > 0 ? tm.tmHeight : 16;
    const int room = client.Width() - kTextInset - ::GetSystemMetrics(SM_CXHTHUMB);
    return static_cast<UINT>(extent.cx > room ? 2 * line : line);
}

void DrawTitle(CListBox& list, const DRAWITEMSTRUCT* dis, CBMPImage* mark) {
    if (dis->itemID == static_cast<UINT>(-1))
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    const CRect item(dis->rcItem);
    if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = (dis->itemState & ODS_SELECTED) != 0;
        dc->FillSolidRect(&item, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const COLORREF oldText =
            dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        if (mark && !mark->IsEmpty())
            mark->DrawTransparent(dc, item.left, item.top, mark->GetWidth(), mark->GetHeight(), 0,
                                  0, RGB(255, 0, 255));
        CString text;
        list.GetText(static_cast<int>(dis->itemID), text);
        CRect textRect(item.left + kTextInset, item.top, item.right, item.bottom);
        dc->DrawText(text, &textRect, DT_WORDBREAK | DT_NOPREFIX);
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldText);
    }
    if (dis->itemAction & ODA_FOCUS)
        dc->DrawFocusRect(&item);
}

} // namespace HitListItems
