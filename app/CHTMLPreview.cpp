#include "app/CHTMLPreview.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CHTMLPreview, CView)

void CHTMLPreview::OnDraw(CDC*) {}
