/*
 * Makes the view creatable by its runtime class; it paints nothing.
 */
#include "app/CFormsListView.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CFormsListView, CView)

void CFormsListView::OnDraw(CDC*) {}
