/*
 * Keeps a list of text panes and paints them as sunken boxes, the first taking the width the
 * others leave. SetIndicators rebuilds the list and SetPaneText changes one entry, each asking for
 * a repaint once there is a window. Setting the window's text ends up in the first pane through
 * WindowProc.
 */
#include "platform/framework/CStatusBar.h"

#include "platform/framework/AfxStrings.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateBar(pParentWnd, dwStyle, nID, 20);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        UINT id = lpIDArray ? lpIDArray[i] : 0;
        m_panes.push_back({id, id == ID_SEPARATOR ? CString() : AfxLoadFrameworkString(id)});
    }
    // The list is kept non-empty, since OnPaint reads m_panes[0] without a check and WM_SETTEXT
    // writes to pane 0.
    if (m_panes.empty())
        m_panes.push_back({0, CString()});
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_panes[static_cast<size_t>(nIndex)].text = lpszNewText ? lpszNewText : "";
    if (bUpdate && m_hWnd)
        Invalidate();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text
                                              : CString();
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The window text is the message line.
    if (message == WM_SETTEXT) {
        SetPaneText(0, reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    // Indicator panes on the right, the message line takes the rest.
    int right = client.right - 2;
    // Laid out from the right edge inwards: in a client 400 wide, a last pane with 30 pixels of
    // text spans 360 to 398 and the next one ends at 358. Pane 0 waits until the loop has fixed
    // its right edge.
    for (int i = GetCount() - 1; i >= 1; --i) {
        const CString& t = m_panes[static_cast<size_t>(i)].text;
        int w = dc.GetTextExtent(t).cx + 8;
        CRect pane(right - w, 2, right, client.bottom - 2);
        dc.Draw3dRect(&pane, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.TextOut(pane.left + 4, pane.top + 2, t);
        right = pane.left - 2;
    }
    CRect line(2, 2, right, client.bottom - 2);
    dc.Draw3dRect(&line, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.TextOut(line.left + 4, line.top + 2, m_panes[0].text);
}
