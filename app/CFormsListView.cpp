#include "app/CFormsListView.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CFormsListView, CView)

void CFormsListView::OnDraw(CDC*) {}
