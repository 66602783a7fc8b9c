/*
 * Brackets one paint; the handle is detached first because EndPaint releases it.
 */
#include "platform/framework/CPaintDC.h"

#include "platform/framework/CWnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(HwndOf(pWnd)) {
    if (HDC h = ::BeginPaint(m_hWnd, &m_ps))
        Attach(h);
}

CPaintDC::~CPaintDC() {
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
