/*
 * Cuts the rectangles of visible children out of a device context's clip region, which protects
 * them only from drawing done afterwards.
 */
#include "pages/DialogBackground.h"

#include "pages/CHTMLWnd.h"
#include "platform/core/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CDC.h"

void KeepEraseOffChild(CWnd* window, CDC* dc, CWnd* child) {
    if (!window || !dc || !child || !child->m_hWnd || !child->IsWindowVisible())
        return;
    CRect r;
    child->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, but the clip region is cut in those of the window.
    window->ScreenToClient(&r);
    dc->ExcludeClipRect(&r);
}

void KeepPaintOffPageWindow(CWnd* window, CDC* dc, CHTMLWnd* page) {
    if (!page || !page->m_hWnd)
        return;
    KeepEraseOffChild(window, dc, page);
    KeepEraseOffChild(window, dc, &page->GetScrollBar());
}
