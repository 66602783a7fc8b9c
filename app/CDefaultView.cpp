/*
 * Takes WS_VISIBLE off before the window is made and paints nothing, so the view stays unseen.
 */
#include "app/CDefaultView.h"

IMPLEMENT_DYNCREATE(CDefaultView, CView)

void CDefaultView::OnDraw(CDC*) {}

BOOL CDefaultView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~WS_VISIBLE;
    return CView::PreCreateWindow(cs);
}
