/*
 * Shows a short text near the cursor in a small topmost window and takes it away after a time or
 * on the next input. Create must come first, as Show does nothing without a window. Show lays out
 * the text, starts the timer and, if a window of the thread holds the mouse capture, puts HookProc
 * in front of that window's procedure. The timer, the hook and OnDestroy all end in Hide, which
 * undoes these steps.
 */
#include "controls/CTipWnd.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CBrush.h"

BEGIN_MESSAGE_MAP(CTipWnd, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr UINT kTipClassStyle =
    CS_SAVEBITS | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW | CS_GLOBALCLASS;
constexpr COLORREF kTipColour = RGB(255, 255, 191);

// The tip that shows: one at a time in the process, as the hook needs to
// find it from the hooked window's messages.
CTipWnd*& Showing() {
    static CTipWnd* showing = nullptr;
    return showing;
}

} // namespace

CTipWnd::~CTipWnd() {
    // The shared pointer must not outlive the tip, since HookProc and the next Show call through
    // it.
    if (Showing() == this)
        Showing() = nullptr;
    Unhook();
}

CTipWnd* CTipWnd::GetShowing() {
    return Showing();
}

BOOL CTipWnd::Create(CWnd* pOwner) {
    // The class name is kept, so a second Create on the same tip does not register again.
    if (m_className.IsEmpty()) {
        // One brush serves all tips and is never deleted, because the registered class goes on
        // painting with its handle.
        static CBrush* brush = new CBrush(kTipColour);
        LPCTSTR name =
            AfxRegisterWndClass(kTipClassStyle, nullptr, static_cast<HBRUSH>(brush->m_hObject));
        if (!name || !*name)
            return FALSE;
        m_className = name;
    }
    if (!CreateEx(0, m_className, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, HwndOf(pOwner), nullptr))
        return FALSE;
    CClientDC dc(pOwner ? pOwner : this);
    m_font.DeleteObject();
    // Eight points in pixels: at 96 dots per inch 8 * 96 / 72 gives 10. The minus sign asks for
    // character height, not cell height.
    m_font.CreateFont(-(8 * dc.GetDeviceCaps(LOGPIXELSY) / 72), 0, 0, 0, FW_THIN, FALSE, FALSE,
                      FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, "Arial");
    return TRUE;
}

int CTipWnd::Divisor(int length) {
    // A longer text gets a larger divisor, so it wraps into more lines instead of one long strip.
    if (length < 41)
        return 2;
    if (length < 61)
        return 4;
    if (length < 81)
        return 8;
    return 12;
}

CRect CTipWnd::Layout(CDC* pDC, const CString& text, CPoint cursor, CSize screen) {
    const int width = pDC->GetTextExtent(text).cx;
    // Only the width matters here, as DT_CALCRECT sets the bottom anew. A text 300 pixels wide
    // with 50 characters is divided by 4, so it wraps in 75 - 10 = 65 pixels, or more if its
    // longest word needs it.
    CRect rect(cursor.x + 10, cursor.y + 24, cursor.x + width / Divisor(text.GetLength()),
               cursor.y + 19);
    pDC->DrawText(text, &rect, DT_CALCRECT | DT_NOCLIP | DT_WORDBREAK | DT_CENTER);
    rect.right += 26;
    rect.left += 2;
    // For a width W the right edge moves from x + 12 + W to x - 4, just left of the cursor.
    if (cursor.x > screen.cx / 2)
        rect.OffsetRect(-(rect.Width() + 16), 0);
    if (cursor.y > screen.cy / 2)
        rect.OffsetRect(0, -(rect.Height() + 11));
    // The window: three pixels above the text and three below.
    return CRect(rect.left, rect.top - 3, rect.right, rect.bottom + 3);
}

void CTipWnd::Show(LPCTSTR text) {
    if (!text || !*text || !m_hWnd)
        return;
    // Another tip gives way to this one.
    if (Showing() && Showing() != this)
        Showing()->Hide();
    m_text = text;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect rect;
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_font);
        rect = Layout(&dc, m_text, cursor,
                      CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
        dc.SelectObject(old);
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE);
    // A tip shown again gets its full time, not the rest of the earlier one.
    if (m_nTimer)
        KillTimer(kHideTimer);
    m_nTimer = SetTimer(kHideTimer, kHideAfter);
    Showing() = this;
    HWND capture = ::GetCapture();
    // A window that is already hooked is left alone. For a new one the former window first gets
    // its own procedure back.
    if (capture && capture != m_hooked.Window()) {
        Unhook();
        m_hooked.Replace(capture, &CTipWnd::HookProc);
    }
    // Shown without being activated: taking the focus would send WM_KILLFOCUS to the hooked window
    // and hide the tip at once.
    ShowWindow(SW_SHOWNA);
}

void CTipWnd::Unhook() {
    m_hooked.Restore();
}

void CTipWnd::Hide() {
    if (m_nTimer && m_hWnd)
        KillTimer(kHideTimer);
    m_nTimer = 0;
    Unhook();
    if (Showing() == this)
        Showing() = nullptr;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

LRESULT CTipWnd::HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Fetched before the switch, because Hide removes the hook and this message must still reach
    // the old procedure afterwards.
    const WNDPROC old = platform::ReplacedWindowProc::Previous(kOldProcProp, hwnd);
    switch (message) {
    case WM_NCACTIVATE:
        // Answered without the old procedure, so the hooked window does not redraw its title bar.
        return TRUE;
    case WM_KILLFOCUS:
    case WM_DESTROY:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // The message still goes on below, so the click or key that hides the tip also does its
        // normal work.
        if (Showing())
            Showing()->Hide();
        break;
    default:
        break;
    }
    return old ? ::CallWindowProc(old, hwnd, message, wParam, lParam) : TRUE;
}

void CTipWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kHideTimer) {
        Hide();
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

void CTipWnd::OnDestroy() {
    // Runs while the window still exists, so the timer can be stopped.
    Hide();
    CWnd::OnDestroy();
}

void CTipWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(4, 0);
    // Matches the three pixels Layout adds above the text; the wrapping flags are also those
    // Layout measured with.
    client.OffsetRect(0, 3);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CFont* old = dc.SelectObject(&m_font);
    dc.DrawText(m_text, &client, DT_NOCLIP | DT_WORDBREAK | DT_CENTER);
    dc.SelectObject(old);
}
