/*
 * Shows one picture from the bitmap library in a top-most, centred window. Create lends the
 * library to OnCreate, which loads the picture; OnInitDialog then sizes the window from it, and
 * OnPaint draws it.
 */
#include "app/CSplashDlg.h"

#include "controls/CBMPLibrary.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"

BOOL CSplashDlg::Create(const CBMPLibrary& library) {
    // OnCreate runs inside CDialog::Create and has no other way to the library, so the pointer is
    // set for that call alone.
    m_library = &library;
    const BOOL made = CDialog::Create(IDD, nullptr);
    m_library = nullptr;
    return made && m_hWnd != nullptr;
}

int CSplashDlg::OnCreate(LPCREATESTRUCT lpcs) {
    if (CDialog::OnCreate(lpcs) == -1)
        return -1;
    // Returning -1 here abandons the window, and Create then gives FALSE.
    if (!m_library || !m_library->LoadBitmap(kPicture, m_image) || m_image.IsEmpty())
        return -1;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

BOOL CSplashDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The border is added on both sides: a 400-pixel picture with a 1-pixel border makes 402, and
    // on a 1024-pixel screen x is 311.
    const int w = m_image.GetWidth() + 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int h = m_image.GetHeight() + 2 * ::GetSystemMetrics(SM_CYBORDER);
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    // FALSE keeps the dialog manager from setting the focus itself.
    return FALSE;
}

BOOL CSplashDlg::OnEraseBkgnd(CDC*) {
    // The paint covers the whole window.
    return TRUE;
}

void CSplashDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Filled first, because the picture's transparent pixels leave this colour showing.
    dc.FillRect(&client, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNFACE)));
    m_image.DrawTransparent(&dc, 0, 0, client.Width(), client.Height(), 0, 0, kTransparent, 0,
                            client.Width() != m_image.GetWidth() ||
                                client.Height() != m_image.GetHeight());
}

void CSplashDlg::OnDestroy() {
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CDialog::OnDestroy();
}
