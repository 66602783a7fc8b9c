#include "app/CToDoListView.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CToDoListView, CView)

void CToDoListView::OnDraw(CDC*) {}
