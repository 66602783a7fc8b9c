/*
 * Makes the view creatable by its runtime class; it paints nothing.
 */
#include "app/CHTMLPreview.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CHTMLPreview, CView)

void CHTMLPreview::OnDraw(CDC*) {}
