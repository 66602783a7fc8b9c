#include "platform/framework/CWindowDC.h"

#include "platform/framework/CWnd.h"

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (HDC h = ::GetWindowDC(m_hWnd))
        Attach(h);
}

CWindowDC::~CWindowDC() {
    HDC h = Detach();
    ::ReleaseDC(m_hWnd, h);
}
