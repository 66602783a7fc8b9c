/*
 * Draws a row of buttons and turns clicks on them into commands posted to the parent window.
 * Painting, hit testing and tips all take a button's place from GetItemRect, so they agree on
 * where it is. OnUpdateCmdUI lets command handlers change button styles through SetButtonStyle,
 * which repaints the button. A mouse move goes through Hover, which captures the mouse and starts
 * the timer that leads to ShowTip; a press sets m_pressed, which suspends hovering until
 * OnLButtonUp clears it.
 */
#include "platform/framework/CToolBar.h"

#include <algorithm>

#include "platform/framework/AfxRes.h"
#include "platform/framework/AfxStrings.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWindowDC.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

constexpr UINT_PTR kTipTimer = 0xE000;
constexpr UINT kTipDelay = 500;
constexpr int kSeparatorWidth = 8;
// The spacing a toolbar keeps above its client area: what its owner places
// at the top of the client (the form bar's description at -2) stays inside
// the bar; its own buttons stand that much higher in the client.
constexpr int kToolBarTopSpacing = 2;

// A toolbar button's state while its update handler decides.
class ToolCmdUI : public CCmdUI {
public:
    CToolBar* bar = nullptr;
    // Replaces just the disabled bit, so a checked or pressed button stays so.
    void Enable(BOOL bOn) override {
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            style |= TBBS_DISABLED;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override {
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_CHECKED;
        if (nCheck)
            style |= TBBS_CHECKED;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    // Buttons show images only, so a text from a handler is dropped.
    void SetText(LPCTSTR) override {}
};

// The tip under a toolbar button.
class CTipWnd : public CWnd {
public:
    CString m_text;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_INFOBK));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
        dc.TextOut(3, 1, m_text);
    }
    // The window owns its object: it must come from new, and no pointer to it may be used once the
    // window is destroyed.
    void PostNcDestroy() override { delete this; }
};

// The part of a command's string after its newline (the tip), or before
// it (the prompt).
CString CommandTip(UINT id) {
    CString s = AfxLoadFrameworkString(id);
    // In "Save the document\nSave" the newline is at 17, so the tip is "Save". A string without a
    // newline is used whole, and one that ends with it gives an empty tip.
    int nl = s.Find('\n');
    return nl < 0 ? s : s.Mid(nl + 1);
}

} // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateBar(pParentWnd, dwStyle, nID, m_sizeButton.cy + 6);
}

void CToolBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    CControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    // Without valid rectangles the parameter is the one rectangle, which is
    // where the structure keeps its first.
    RECT& client = lpncsp->rgrc[0];
    // The limit keeps the top from passing the bottom when the bar is less than 2 pixels high.
    client.top = std::min(client.bottom, client.top + kToolBarTopSpacing);
}

void CToolBar::OnNcPaint() {
    CControlBar::OnNcPaint();
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    // Keeps the erase to the 2 rows above the client, since a window DC covers the client and its
    // buttons too.
    dc.IntersectClipRect(0, 0, window.Width(), kToolBarTopSpacing);
    // The background as the bar erases it, laid from the window's corner.
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    m_cyBar = sizeButton.cy + 6;
    if (m_hWnd) {
        CRect r;
        GetWindowRect(&r);
        SetWindowPos(nullptr, 0, 0, r.Width(), m_cyBar, SWP_NOMOVE | SWP_NOZORDER);
        // A new bar height shifts its neighbours, so the frame lays them out again.
        if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
            frame->RecalcLayout();
        Invalidate();
    }
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName) {
    // The old strip goes first, so a failed load leaves the bar with no images, and OnPaint then
    // draws bare buttons.
    m_bitmap.DeleteObject();
    return m_bitmap.LoadBitmap(lpszResourceName);
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell) {
    m_bitmap.DeleteObject();
    if (m_hWnd)
        Invalidate();
    return hbmImageWell && m_bitmap.Attach(hbmImageWell);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        UINT id = lpIDArray ? lpIDArray[i] : 0;
        // A button, a separator and a button get images 0, -1 and 1.
        if (id == ID_SEPARATOR)
            m_buttons.push_back({0, TBBS_SEPARATOR, -1});
        else
            m_buttons.push_back({id, TBBS_BUTTON, image++});
    }
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    // Separators are stored with id 0, so the style test keeps a search for 0 from finding one.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == nIDFind && !(m_buttons[i].style & TBBS_SEPARATOR))
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    // Widths add up from 4: with the default sizes a button, a separator and a button span 4 to
    // 27, 27 to 35 and 35 to 58. The top is 1 in the client, which is 2 lower than the bar's own
    // top spacing begins. An index out of range gives an empty rectangle.
    int x = 4;
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        int w = (b.style & TBBS_SEPARATOR) ? kSeparatorWidth : m_sizeButton.cx;
        if (i == nIndex) {
            const int top = 3 - kToolBarTopSpacing;
            *lpRect = CRect(x, top, x + w, top + m_sizeButton.cy);
            return;
        }
        x += w;
    }
    *lpRect = CRect(0, 0, 0, 0);
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    // Each OnUpdateCmdUI pass may set the same style again, which must not cause a repaint.
    if (b.style == nStyle)
        return;
    b.style = nStyle;
    if (m_hWnd) {
        CRect r;
        GetItemRect(nIndex, &r);
        InvalidateRect(&r);
    }
}

int CToolBar::HitTest(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR)
            continue;
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(point))
            return i;
    }
    return -1;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CControlBar::CalcFixedLayout(bStretch, bHorz);
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    ToolCmdUI ui;
    ui.bar = this;
    ui.m_nIndexMax = static_cast<UINT>(GetCount());
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        const Button& b = m_buttons[ui.m_nIndex];
        if (b.style & TBBS_SEPARATOR)
            continue;
        ui.m_nID = b.id;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateChildControls(pTarget, bDisableIfNoHndler);
}

void CToolBar::OnPaint() {
    CPaintDC dc(this);
    CDC mem;
    // Without a strip or a memory DC the buttons are still drawn, only without images.
    bool haveImages = m_bitmap.GetSafeHandle() && mem.CreateCompatibleDC(&dc);
    CBitmap* old = haveImages ? mem.SelectObject(&m_bitmap) : nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        if (b.style & TBBS_SEPARATOR)
            continue;
        CRect r;
        GetItemRect(i, &r);
        bool down = (b.style & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&r, ::GetSysColor(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                      ::GetSysColor(down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        if (haveImages && b.image >= 0) {
            // Centred: a 16 by 15 image in a 23 by 22 button sits 3 pixels in from the left and
            // top, or 4 when down, so that it seems to sink.
            int x = r.left + (r.Width() - m_sizeImage.cx) / 2 + (down ? 1 : 0);
            int y = r.top + (r.Height() - m_sizeImage.cy) / 2 + (down ? 1 : 0);
            dc.BitBlt(x, y, m_sizeImage.cx, m_sizeImage.cy, &mem, b.image * m_sizeImage.cx, 0,
                      SRCCOPY);
            if (b.style & TBBS_DISABLED) {
                // Greyed: the image shows through a stipple of face colour.
                for (int yy = y; yy < y + m_sizeImage.cy; ++yy)
                    for (int xx = x + ((yy - y) & 1); xx < x + m_sizeImage.cx; xx += 2)
                        dc.SetPixel(xx, yy, ::GetSysColor(COLOR_BTNFACE));
            }
        }
    }
    // GDI will not delete a bitmap that is still selected into a DC, so m_bitmap is taken out
    // before the memory DC goes.
    if (old)
        mem.SelectObject(old);
}

void CToolBar::Hover(int index) {
    // Moves within one button end here, so they do not restart the tip's delay.
    if (index == m_hover)
        return;
    m_hover = index;
    HideTip();
    KillTimer(kTipTimer);
    CWnd* owner = GetParent();
    if (index >= 0) {
        // With the capture the bar also gets moves outside its window, which is how OnMouseMove
        // learns that the pointer has left and calls Hover with -1.
        if (::GetCapture() != m_hWnd)
            SetCapture();
        if (m_dwStyle & CBRS_TOOLTIPS)
            SetTimer(kTipTimer, kTipDelay);
        if ((m_dwStyle & CBRS_FLYBY) && owner)
            owner->SendMessage(WM_SETMESSAGESTRING, GetItemID(index), 0);
    } else {
        if (::GetCapture() == m_hWnd && m_pressed < 0)
            ::ReleaseCapture();
        if ((m_dwStyle & CBRS_FLYBY) && owner)
            owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    }
}

void CToolBar::OnMouseMove(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // Under capture the point may lie outside the client, where a button that a narrow bar cuts
    // off would still match.
    int hit = client.PtInRect(point) ? HitTest(point) : -1;
    if (m_pressed >= 0) {
        // A pressed button shows up only while the pointer is on it.
        UINT style = GetButtonStyle(m_pressed) & ~TBBS_PRESSED;
        SetButtonStyle(m_pressed, hit == m_pressed ? style | TBBS_PRESSED : style);
        return;
    }
    Hover(hit);
}

void CToolBar::OnLButtonDown(UINT, CPoint point) {
    HideTip();
    KillTimer(kTipTimer);
    int hit = HitTest(point);
    if (hit < 0 || (GetButtonStyle(hit) & TBBS_DISABLED))
        return;
    m_pressed = hit;
    SetButtonStyle(hit, GetButtonStyle(hit) | TBBS_PRESSED);
    // Makes the release arrive here even if the pointer has left the bar by then.
    SetCapture();
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
    int pressed = m_pressed;
    m_pressed = -1;
    if (pressed < 0)
        return;
    SetButtonStyle(pressed, GetButtonStyle(pressed) & ~TBBS_PRESSED);
    // Forgets the hovered button, so the next move counts as a new arrival and takes back the
    // capture released below.
    m_hover = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Releasing the mouse away from the pressed button cancels the click.
    if (HitTest(point) != pressed)
        return;
    UINT style = GetButtonStyle(pressed);
    if (style & TBBS_CHECKBOX)
        SetButtonStyle(pressed, style ^ TBBS_CHECKED);
    // Posted rather than sent, so the command runs from the message loop after this handler has
    // finished with the bar.
    if (CWnd* owner = GetParent())
        owner->PostMessage(WM_COMMAND, GetItemID(pressed), 0);
}

void CToolBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTipTimer)
        return CControlBar::OnTimer(nIDEvent);
    // A timer repeats until killed, and one tip per rest is enough.
    KillTimer(kTipTimer);
    if (m_hover >= 0)
        ShowTip(m_hover);
}

void CToolBar::ShowTip(int index) {
    CString text = CommandTip(GetItemID(index));
    if (text.IsEmpty())
        return;
    HideTip();
    auto* tip = new CTipWnd;
    tip->m_text = text;
    CRect r;
    GetItemRect(index, &r);
    ClientToScreen(&r);
    CSize size(text.GetLength() * 7 + 8, 18);
    {
        CClientDC dc(this);
        size = dc.GetTextExtent(text);
        // The border takes 1 pixel on each side and CTipWnd draws at 3, 1: text of 100 by 13 makes
        // a window of 108 by 17, whose client leaves 3 pixels left and right of the text and 1
        // above and below.
        size.cx += 8;
        size.cy += 4;
    }
    if (!tip->CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), text, WS_POPUP | WS_BORDER, r.left,
                       r.bottom + 2, size.cx, size.cy, m_hWnd, nullptr)) {
        return;
    }
    tip->ShowWindow(SW_SHOWNOACTIVATE);
    m_pTip = tip;
}

void CToolBar::HideTip() {
    // DestroyWindow ends in PostNcDestroy, which deletes the tip, so m_pTip is cleared right
    // after.
    if (m_pTip && m_pTip->m_hWnd)
        m_pTip->DestroyWindow();
    m_pTip = nullptr;
}

CString CToolBar::GetShownTip() const {
    return m_pTip && m_pTip->m_hWnd ? static_cast<CTipWnd*>(m_pTip)->m_text : CString();
}

void CToolBar::OnDestroy() {
    // The tip is a popup, not a child, so destroying the bar alone would not take it along.
    HideTip();
    CControlBar::OnDestroy();
}
