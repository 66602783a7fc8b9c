/*
 * Runs a push button that paints itself and turns mouse and key input into state bits, commands
 * for the parent and a delayed tip. The input handlers change the bits through ChangeState, which
 * repaints when they differ, and Draw picks the look from them. The mouse capture is taken as soon
 * as the pointer is over the button, because only then does a move outside still reach
 * OnMouseMove, which lets Leave undo the hot look. m_bTipAllowed limits the tips: a command or a
 * shown tip clears it, and leaving sets it again.
 */
#include "controls/CBtnCtrl.h"

#include "controls/BufferedPaint.h"
#include "controls/TwoToneFrame.h"

#include "platform/core/Clock.h"
#include "platform/core/Resource.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/Icon.h"

IMPLEMENT_DYNAMIC(CBtnCtrl, CWnd)

BEGIN_MESSAGE_MAP(CBtnCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SETCURSOR()
ON_WM_SYSCOLORCHANGE()
ON_WM_TIMER()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

// In milliseconds; a press that follows the last one sooner bars the tip.
constexpr DWORD kDoubleClickGap = 200;

} // namespace

CBtnCtrl::CBtnCtrl()
    : m_face(GetSysColor(COLOR_BTNFACE)), m_text(GetSysColor(COLOR_BTNTEXT)),
      m_highlight(GetSysColor(COLOR_BTNHIGHLIGHT)), m_disabledText(GetSysColor(COLOR_GRAYTEXT)),
      m_dwLastPress(::GetTickCount()) {}

CBtnCtrl::~CBtnCtrl() {
    // The font is the button's own copy made by SetFont, and the icon was built by SetIcon, so
    // both are freed here. The cursors come from LoadCursor and are shared, so they are not
    // destroyed.
    delete m_pFont;
    if (m_tipWnd.m_hWnd)
        m_tipWnd.DestroyWindow();
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

BOOL CBtnCtrl::Create(LPCTSTR caption, const RECT& rect, CWnd* pParent, UINT nID) {
    m_caption = caption ? caption : "";
    LPCTSTR name = AfxRegisterWndClass(CS_SAVEBITS | CS_BYTEALIGNCLIENT);
    const BOOL made = CWnd::Create(name, m_caption, WS_CHILD | WS_TABSTOP, rect, pParent, nID);
    // When this stays null, OnSetCursor falls back to the arrow.
    m_hCursor = ::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kCursorId));
    return made;
}

void CBtnCtrl::SetCaption(LPCTSTR text) {
    m_caption = text ? text : "";
    // A hidden button needs no paint now; the new caption is drawn the next time it shows.
    if (m_hWnd && IsWindowVisible())
        RedrawNow();
}

BOOL CBtnCtrl::SetIcon(LPCTSTR resourceName, int placement) {
    // The old icon goes before the lookup, so a null name or a failed lookup leaves the button
    // without one and returns FALSE.
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    if (resourceName) {
        // An icon file kept as the program's icon resource.
        for (LPCSTR type : {RT_ICON, MAKEINTRESOURCE(14)}) {
            if (const QOR_RESOURCE* r =
                    platform::FindResourceEntry(AfxGetInstanceHandle(), resourceName, type)) {
                m_hIcon = platform::IconFromIco(r->data, r->size, m_nIconSize);
                break;
            }
        }
    }
    m_nIconPlacement = placement;
    return m_hIcon != nullptr;
}

void CBtnCtrl::SetFont(CFont* pFont, BOOL bRedraw) {
    LOGFONT lf{};
    if (!pFont || !pFont->GetLogFont(&lf))
        return;
    // A negative height asks for the character height, a positive one for the cell height with its
    // internal leading: 16 becomes -16.
    if (lf.lfHeight > 0)
        lf.lfHeight = -lf.lfHeight;
    // The description is already in lf, so the caller's font is not needed after this call.
    delete m_pFont;
    m_pFont = new CFont;
    m_pFont->CreateFontIndirect(&lf);
    if (bRedraw && m_hWnd)
        RedrawNow();
}

void CBtnCtrl::SetColors(COLORREF face, COLORREF text, COLORREF highlight, BOOL bRedraw) {
    m_face = face;
    m_text = text;
    m_highlight = highlight;
    // From now on OnSysColorChange leaves the colours alone.
    m_bCustomColors = TRUE;
    if (bRedraw && m_hWnd)
        RedrawNow();
}

void CBtnCtrl::ChangeState(UINT set, UINT clear) {
    if (!m_hWnd || !IsWindowEnabled())
        return;
    // A bit in both masks ends up clear. Pressing a focused, hot button goes from 6 to 7; asking
    // for it again gives 7 once more and returns without a repaint.
    const UINT next = (m_nState | set) & ~clear;
    if (next == m_nState)
        return;
    m_nState = next;
    RedrawNow();
}

void CBtnCtrl::RedrawNow() {
    // The grounds the buttons sit on (the interview's tiles, the drop
    // controls) do not clip their children: one that still has to paint
    // over the button would cover what the button painted now.  The button
    // then waits and paints after it, in the usual order.
    CRect mine;
    GetWindowRect(&mine);
    bool groundPending = false;
    // Climbs through the ancestors up to and including the first window that is not a child: for a
    // button on a panel in a dialog, the panel and then the dialog. Update rectangles are in
    // client co-ordinates, so they are moved to the screen before they are compared.
    for (HWND h = m_hWnd; !groundPending && (::GetWindowLong(h, GWL_STYLE) & WS_CHILD);) {
        h = ::GetParent(h);
        if (!h)
            break;
        CRect pending;
        if (!::GetUpdateRect(h, &pending, FALSE))
            continue;
        ::ClientToScreen(h, reinterpret_cast<POINT*>(&pending.left));
        ::ClientToScreen(h, reinterpret_cast<POINT*>(&pending.right));
        groundPending = !!CRect().IntersectRect(&pending, &mine);
    }
    RedrawWindow(nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | (groundPending ? 0 : RDW_UPDATENOW));
}

BOOL CBtnCtrl::IsOver(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return FALSE;
    CPoint screen = point;
    ClientToScreen(&screen);
    const HWND under = ::WindowFromPoint(screen);
    // The parent counts as the button. Any other window on top does not, and OnMouseMove then
    // takes the mouse as gone even inside the client area.
    return !under || under == m_hWnd || under == ::GetParent(m_hWnd);
}

void CBtnCtrl::RestartTipTimer() {
    // Each move over the button starts the delay afresh, so the tip comes only once the mouse has
    // been still for kTipDelay.
    KillTimer(kTipTimer);
    m_nTipTimer = 0;
    if (m_bTipAllowed && !m_tip.IsEmpty())
        m_nTipTimer = SetTimer(kTipTimer, kTipDelay);
}

void CBtnCtrl::HideTip() {
    if (m_tipWnd.m_hWnd && m_tipWnd.IsWindowVisible())
        m_tipWnd.Hide();
}

void CBtnCtrl::PostCommand() {
    // Posted, not sent: the button's own handler finishes before the parent acts on the command.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    m_bTipAllowed = FALSE;
}

void CBtnCtrl::OnLButtonDown(UINT, CPoint) {
    const DWORD now = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (now - m_dwLastPress < kDoubleClickGap)
        m_bTipAllowed = FALSE;
    SetFocus();
    SetCapture();
    ChangeState(kPressed, 0);
    m_bMouseDown = TRUE;
    m_dwLastPress = now;
}

void CBtnCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (IsOver(point)) {
        if (GetCapture() != this)
            SetCapture();
        // Dragging back in with the button held takes two moves: the first sets kHot, the second
        // kPressed. m_bMouseDown keeps a drag that began elsewhere from pressing this button.
        if (!(m_nState & kHot))
            ChangeState(kHot, 0);
        else if (!(m_nState & kPressed) && (nFlags & MK_LBUTTON) && m_bMouseDown)
            ChangeState(kPressed, 0);
        RestartTipTimer();
        return;
    }
    Leave(nFlags);
}

void CBtnCtrl::Leave(UINT nFlags) {
    KillTimer(kTipTimer);
    m_nTipTimer = 0;
    HideTip();
    ChangeState(0, kPressed | kHot);
    // While the button is held the visit is not over: the capture stays, so that the release still
    // arrives at OnLButtonUp.
    if (!(nFlags & MK_LBUTTON)) {
        m_bTipAllowed = TRUE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
}

void CBtnCtrl::OnLButtonUp(UINT, CPoint point) {
    m_bMouseDown = FALSE;
    CRect client;
    GetClientRect(&client);
    // Must come before kPressed is cleared below, since that bit decides whether the release is a
    // click.
    if ((m_nState & kPressed) && GetParent() && client.PtInRect(point))
        PostCommand();
    // Let go outside, the mouse has left: without the capture the button
    // would not see it leave, and the next visit would get no tip.
    if (!client.PtInRect(point))
        m_bTipAllowed = TRUE;
    ChangeState(0, kPressed);
    // The next move over the button takes the capture again.
    if (GetCapture() == this)
        ReleaseCapture();
}

void CBtnCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
    // Auto-repeat of a held Space changes nothing, as kPressed is already set.
    if (nChar == VK_SPACE) {
        ChangeState(kPressed, 0);
        return;
    }
    // The original lParam goes along, so the parent sees the true repeat count and key flags.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_KEYDOWN, nChar, CurrentMessage().lParam);
    m_bTipAllowed = FALSE;
}

void CBtnCtrl::OnKeyUp(UINT nChar, UINT, UINT) {
    // Without kPressed the Space went down elsewhere, or the focus was lost in between, and its
    // release is no click.
    if (nChar == VK_SPACE && (m_nState & kPressed)) {
        ChangeState(0, kPressed);
        PostCommand();
        return;
    }
    ChangeState(0, kPressed);
}

void CBtnCtrl::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    ChangeState(kFocused, 0);
}

void CBtnCtrl::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    // Dropping kPressed cancels a press under way: the later release posts no command.
    ChangeState(0, kFocused | kPressed | kHot);
}

UINT CBtnCtrl::OnGetDlgCode() {
    return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
}

BOOL CBtnCtrl::OnSetCursor(CWnd*, UINT, UINT) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point) && m_hCursor) {
        ::SetCursor(m_hCursor);
    } else {
        if (!m_hArrow)
            m_hArrow = ::LoadCursor(nullptr, IDC_ARROW);
        ::SetCursor(m_hArrow);
    }
    // TRUE ends the handling, so the default processing does not set another cursor.
    return TRUE;
}

void CBtnCtrl::OnSysColorChange() {
    if (!m_bCustomColors) {
        m_face = GetSysColor(COLOR_BTNFACE);
        m_text = GetSysColor(COLOR_BTNTEXT);
        m_highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        m_disabledText = GetSysColor(COLOR_GRAYTEXT);
    }
    RedrawNow();
}

void CBtnCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTipTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kTipTimer);
    m_nTipTimer = 0;
    // The tip window is made on first need and then kept. If that fails the tip stays allowed, and
    // the next move tries again.
    if (!m_tipWnd.m_hWnd && !m_tipWnd.Create(this))
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return;
    // One tip per visit: the next waits until the mouse has left.
    m_bTipAllowed = FALSE;
    // The capture is what brings the move outside here, and with it the call to Leave that hides
    // the tip.
    if (GetCapture() != this)
        SetCapture();
    m_tipWnd.Show(m_tip);
}

BOOL CBtnCtrl::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CBtnCtrl::OnPaint() {
    // What lies under an unerased button is the parent's colour.
    BufferedPaint::Paint(*this, m_face,
                         [this](CDC* memory, const CRect& client) { Draw(memory, client); });
}

void CBtnCtrl::Draw(CDC* pDC, const CRect& client) {
    const BOOL pressed = (m_nState & kPressed) != 0;
    if (m_bErase) {
        CRect face = client;
        if (m_b3DBorder) {
            face.right -= 1;
            face.bottom -= 1;
        }
        pDC->FillSolidRect(&face, m_face);
    }
    if (m_b3DBorder) {
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        CRect border = client;
        border.right -= 1;
        border.bottom -= 1;
        // Swapping the two colours makes the pressed button look sunken.
        DrawTwoToneFrame(pDC, border, pressed ? dark : light, pressed ? light : dark);
    }
    if (m_caption.IsEmpty() && !m_hIcon)
        return;
    // How far the caption moves aside for an icon: 32 / 2 + 4 = 20 pixels by default.
    const int s = m_nIconSize / 2 + 4;
    int captionWidth = 0;
    CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
    if (!m_caption.IsEmpty()) {
        captionWidth = pDC->GetTextExtent(m_caption).cx;
        CRect text = client;
        if (pressed)
            text.OffsetRect(1, 1);
        if (m_hIcon)
            text.OffsetRect(m_nIconPlacement == 0 ? -s : s, 0);
        const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_highlight);
        // The highlight copies go down first so that the caption covers their middle: four
        // diagonal ones while hot, otherwise a single one to the lower right.
        if (m_bHalo && (m_nState & kHot)) {
            const int offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (const auto& o : offsets) {
                CRect copy = text;
                copy.OffsetRect(o[0], o[1]);
                pDC->DrawText(m_caption, &copy, flags);
            }
        } else if (m_bCaptionShadow) {
            CRect copy = text;
            copy.OffsetRect(1, 1);
            pDC->DrawText(m_caption, &copy, flags);
        }
        // Draw may also run before the window exists; the text then counts as enabled.
        pDC->SetTextColor(m_hWnd && !IsWindowEnabled() ? m_disabledText : m_text);
        pDC->DrawText(m_caption, &text, flags);
    }
    // Put back so that the DC does not hold m_pFont when SetFont or the destructor deletes it.
    if (oldFont)
        pDC->SelectObject(oldFont);
    if (m_bFocusRect && m_bFocusAllowed && (m_nState & kFocused)) {
        CRect focus = client;
        focus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&focus);
    }
    if (m_hIcon) {
        int x = 0, y = 0;
        // In a 100 x 40 client with a 32 pixel icon, a caption 40 wide and no offset, placement 1
        // gives x = 50 - 20 - 20 = 10 and y = 20 - 16 = 4; the caption, moved right by 20, starts
        // at 50. Placement 0 gives x = 50 + 20 - 10 = 60. An icon-only button keeps (0, 0).
        if (!m_bIconOnly) {
            y = client.Height() / 2 - m_nIconSize / 2 + m_nIconOffset;
            x = m_nIconPlacement == 0 ? client.Width() / 2 + captionWidth / 2 - s / 2
                                      : client.Width() / 2 - captionWidth / 2 - s;
        }
        if (pressed) {
            ++x;
            ++y;
        }
        pDC->DrawIcon(x, y, m_hIcon);
    }
}
