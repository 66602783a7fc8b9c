#include "app/CHTMLView.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CHTMLView, CView)

void CHTMLView::OnDraw(CDC*) {}
