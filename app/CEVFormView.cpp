#include "app/CEVFormView.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CEVFormView, CView)

void CEVFormView::OnDraw(CDC*) {}
