#include "app/CPuzzleView.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CPuzzleView, CView)

void CPuzzleView::OnDraw(CDC*) {}
