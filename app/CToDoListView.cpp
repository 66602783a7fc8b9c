/*
 * Registers a dynamically creatable view that draws nothing in OnDraw.
 */
#include "app/CToDoListView.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CToDoListView, CView)

void CToDoListView::OnDraw(CDC*) {}
