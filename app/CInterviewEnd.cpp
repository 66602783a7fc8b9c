/*
 * Makes the view creatable by its runtime class; it paints nothing.
 */
#include "app/CInterviewEnd.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CInterviewEnd, CView)

void CInterviewEnd::OnDraw(CDC*) {}
