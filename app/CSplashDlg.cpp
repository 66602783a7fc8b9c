#include "app/CSplashDlg.h"

#include "controls/CBMPLibrary.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"

BOOL CSplashDlg::Create(const CBMPLibrary& library) {
    if (!library.LoadBitmap(kPicture, m_image) || m_image.IsEmpty())
        return FALSE;
    const int w = m_image.GetWidth() + 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int h = m_image.GetHeight() + 2 * ::GetSystemMetrics(SM_CYBORDER);
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    return CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER, x, y, w, h,
                    nullptr, nullptr);
}

int CSplashDlg::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CSplashDlg::OnPaint() {
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ old = ::SelectObject(memory.m_hDC, m_image.GetBitmap());
    CRect client;
    GetClientRect(&client);
    dc.StretchBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, m_image.GetWidth(),
                  m_image.GetHeight(), SRCCOPY);
    ::SelectObject(memory.m_hDC, old);
}

void CSplashDlg::OnDestroy() {
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CWnd::OnDestroy();
}
