#include "app/CEVFormView.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CEVFormView, CView)

void CEVFormView::OnDraw(CDC*) {}
