#include "app/CPuzzleView.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CPuzzleView, CView)

void CPuzzleView::OnDraw(CDC*) {}
