/*
 * Shows a short text in a popup and keeps its owner informed of the command it belongs to. Show
 * places the window, then reveals it or starts a one-shot timer that does so; once one has
 * appeared, m_bShownOnce makes the next immediate until Reset. The text lives in the window
 * itself: setting it resizes the popup in WindowProc, and OnPaint reads it back.
 */
#include "controls/CBubble.h"

#include "platform/core/Clock.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CBubble, CWnd)

BEGIN_MESSAGE_MAP(CBubble, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CBubble::~CBubble() {
    // Done here, while the object is still a CBubble, so that OnDestroy runs and stops the timer.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CBubble::Create(CWnd* pOwner) {
    // Never deleted, because the registered window class goes on using its handle.
    static CBrush* background = new CBrush(kColour);
    LPCTSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS | CS_BYTEALIGNCLIENT,
                                      nullptr, static_cast<HBRUSH>(background->m_hObject));
    if (!cls || !*cls)
        return FALSE;
    if (!CreateEx(0, cls, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, HwndOf(pOwner), nullptr))
        return FALSE;
    m_bShownOnce = FALSE;
    m_nTimerState = -1;
    m_nId = 0;
    CClientDC dc(this);
    m_font.DeleteObject();
    // Eight points in pixels: 8 * 96 / 72 = 10 at 96 dpi.
    m_font.CreateFont(8 * dc.GetDeviceCaps(LOGPIXELSY) / 72, 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                      FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, nullptr);
    CFont* old = dc.SelectObject(&m_font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    // Added to the text height: a 13 pixel font without leading and a 1 pixel border give 13 + 6 =
    // 19, so a 13 pixel text makes a window 32 high.
    m_nHeightExtra = tm.tmHeight + tm.tmExternalLeading + 6 * ::GetSystemMetrics(SM_CYBORDER);
    return TRUE;
}

LRESULT CBubble::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class goes first, so that the new text is already stored when it is measured.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SETTEXT && m_hWnd) {
        CString text;
        GetWindowText(text);
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_font);
        const CSize size = dc.GetTextExtent(text);
        dc.SelectObject(old);
        SetWindowPos(nullptr, 0, 0, size.cx + 6 * ::GetSystemMetrics(SM_CXBORDER),
                     size.cy + m_nHeightExtra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return result;
}

void CBubble::TellOwner(UINT id) {
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, id, 0);
}

void CBubble::ShowNow() {
    ShowWindow(SW_SHOWNOACTIVATE);
    TellOwner(m_nId);
}

void CBubble::Show(int x, int y, LPCTSTR text, UINT id) {
    if (!m_hWnd)
        return;
    ShowWindow(SW_HIDE);
    UpdateWindow();
    if (id != 1) {
        SetWindowText(text ? text : "");
        // Lets the windows below repaint before the bubble covers them.
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < kSettle) {
        }
    }
    CRect window;
    GetWindowRect(&window);
    // Needs the width the new text gave: x = -200 with a width of 60 becomes 200 - 30 = 170.
    if (x < 0)
        x = -x - window.Width() / 2;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    m_nId = id;
    if (m_bShownOnce) {
        ShowNow();
        return;
    }
    // The running timer is not restarted; it will show the text, place and id just set.
    if (m_nTimerState == 1)
        return;
    if (SetTimer(kTimerId, kDelay)) {
        m_nTimerState = 1;
    } else {
        ShowNow();
        m_bShownOnce = TRUE;
    }
}

void CBubble::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTimerId) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kTimerId);
    m_nTimerState = -1;
    ShowNow();
    m_bShownOnce = TRUE;
}

void CBubble::Hide() {
    if (!m_hWnd)
        return;
    // m_bShownOnce stays as it is, so the next bubble can come at once.
    ShowWindow(SW_HIDE);
    KillTimer(kTimerId);
    m_nTimerState = -1;
    TellOwner(AFX_IDS_IDLEMESSAGE);
}

void CBubble::Reset() {
    Hide();
    m_bShownOnce = FALSE;
}

void CBubble::OnDestroy() {
    KillTimer(kTimerId);
    m_nTimerState = -1;
    CWnd::OnDestroy();
}

void CBubble::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);
    CFont* old = dc.SelectObject(&m_font);
    const CSize size = dc.GetTextExtent(text);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    // With TA_CENTER the x given to TextOut is the middle of the text.
    dc.SetTextAlign(TA_CENTER);
    dc.TextOut(client.Width() / 2, (client.Height() - size.cy) / 2, text);
    dc.SelectObject(old);
}
