/*
 * Makes the view creatable by its runtime class; it paints nothing.
 */
#include "app/CHTMLView.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CHTMLView, CView)

void CHTMLView::OnDraw(CDC*) {}
