/*
 * Borrows a DC through the given function and releases it to the same window.
 */
#include "platform/framework/LentDC.h"

#include "platform/framework/CWnd.h"

LentDC::LentDC(CWnd* pWnd, HDC (*lend)(HWND)) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (HDC h = lend(m_hWnd))
        Attach(h);
}

LentDC::~LentDC() {
    // Detached first, so the base destructor finds no handle to delete.
    HDC h = Detach();
    ::ReleaseDC(m_hWnd, h);
}
