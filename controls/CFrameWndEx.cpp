/*
 * Shows only the part of a command's string before its newline: "Open a file\nOpen" gives "Open a
 * file".
 */
#include "controls/CFrameWndEx.h"

IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)

LRESULT CFrameWndEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETMESSAGESTRING && OnSetMessageString(wParam, lParam))
        return 0;
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CFrameWndEx::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT id = static_cast<UINT>(wParam);
    // Id 0 and messages that bring their own text are left to the base frame.
    if (!id || lParam)
        return FALSE;
    CString text;
    if (!text.LoadString(id))
        return FALSE;
    const int newline = text.Find('\n');
    if (newline < 0)
        return FALSE;
    SetMessageText(text.Left(newline));
    m_nIDLastMessage = id;
    m_nIDTracking = id;
    return TRUE;
}
