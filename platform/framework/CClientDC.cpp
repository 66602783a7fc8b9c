#include "platform/framework/CClientDC.h"

#include "platform/framework/CWnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (HDC h = ::GetDC(m_hWnd))
        Attach(h);
}

CClientDC::~CClientDC() {
    HDC h = Detach();
    ::ReleaseDC(m_hWnd, h);
}
