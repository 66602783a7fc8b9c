/*
 * Makes the view creatable by its runtime class; it paints nothing.
 */
#include "app/CInterviewWin.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CInterviewWin, CView)

void CInterviewWin::OnDraw(CDC*) {}
