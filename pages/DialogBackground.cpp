#include "pages/DialogBackground.h"

#include "controls/CBMPImage.h"
#include "pages/CHTMLWnd.h"
#include "platform/core/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CDC.h"

bool TileBackground(CWnd* window, CDC* dc, CBMPImage& picture) {
    if (picture.IsEmpty() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return false;
    CRect client;
    window->GetClientRect(&client);
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    for (int y = 0; y < client.bottom; y += h)
        for (int x = 0; x < client.right; x += w)
            picture.Draw(dc, x, y, w, h, 0, 0);
    return true;
}

void KeepEraseOffChild(CWnd* window, CDC* dc, CWnd* child) {
    if (!window || !dc || !child || !child->m_hWnd || !child->IsWindowVisible())
        return;
    CRect r;
    child->GetWindowRect(&r);
    window->ScreenToClient(&r);
    dc->ExcludeClipRect(&r);
}

void KeepPaintOffPageWindow(CWnd* window, CDC* dc, CHTMLWnd* page) {
    if (!page || !page->m_hWnd)
        return;
    KeepEraseOffChild(window, dc, page);
    KeepEraseOffChild(window, dc, &page->GetScrollBar());
}
