#include "app/CInterviewEnd.h"

#include "platform/CDC.h"

IMPLEMENT_DYNCREATE(CInterviewEnd, CView)

void CInterviewEnd::OnDraw(CDC*) {}
