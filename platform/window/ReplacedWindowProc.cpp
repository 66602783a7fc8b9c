/*
 * Swaps a window's procedure for another and later puts it back, one window per object at a time:
 * Replace returns FALSE until Restore has cleared m_hwnd.
 */
#include "platform/window/ReplacedWindowProc.h"

namespace platform {

BOOL ReplacedWindowProc::Replace(HWND hwnd, WNDPROC proc) {
    if (!hwnd || m_hwnd)
        return FALSE;
    const LONG_PTR previous =
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    ::SetProp(hwnd, m_prop, reinterpret_cast<HANDLE>(previous));
    m_hwnd = hwnd;
    return TRUE;
}

HWND ReplacedWindowProc::Restore() {
    const HWND hwnd = m_hwnd;
    // Cleared before the checks, so the object can be used again even when the window is gone.
    m_hwnd = nullptr;
    if (!hwnd || !::IsWindow(hwnd))
        return nullptr;
    if (const LONG_PTR previous = reinterpret_cast<LONG_PTR>(::RemoveProp(hwnd, m_prop)))
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, previous);
    return hwnd;
}

WNDPROC ReplacedWindowProc::Previous(LPCSTR prop, HWND hwnd) {
    return reinterpret_cast<WNDPROC>(::GetProp(hwnd, prop));
}

} // namespace platform
