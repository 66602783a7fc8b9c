#include "app/CInterviewWin.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CInterviewWin, CView)

void CInterviewWin::OnDraw(CDC*) {}
