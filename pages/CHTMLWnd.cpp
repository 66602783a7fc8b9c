/*
 * Lays out a page in a scrolling child window, paints it over a tiled background and follows its
 * links by mouse or keyboard. m_scrollPos is the page's vertical offset: page y minus m_scrollPos
 * gives window y. Keys and wheel pass through MoveBar to the bar, whose WM_BITMAP_SCROLL message
 * leads to ScrollTo; without a bar MoveBar scrolls directly. Links are numbered from 1, and 0
 * means none. SetPage must run after a change of text or size, as it recomputes layout, link count
 * and scroll range.
 */
#include "pages/CHTMLWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "pages/CHTMLPopupWnd.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/core/MulDiv.h"
#include "platform/core/Resource.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"

IMPLEMENT_DYNAMIC(CHTMLWnd, CWnd)

BEGIN_MESSAGE_MAP(CHTMLWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SETCURSOR()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_WM_GETDLGCODE()
ON_MESSAGE(WM_BITMAP_SCROLL, OnBarScroll)
END_MESSAGE_MAP()

namespace {

CQORNavigator* CurrentNavigator() {
    CQORDoc* doc = IShellHost::CurrentDocument();
    return doc ? doc->GetNavigator() : nullptr;
}

bool KeyHeld(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

CHTMLWnd::CHTMLWnd()
    : m_navigator(CurrentNavigator()), m_scrollBar(IShellHost::SharedBitmapsOr(m_noBitmaps),
                                                   IShellHost::SharedAnimTimerOr(m_noTimer)) {}

CHTMLWnd::CHTMLWnd(const CBMPLibrary& library, CAnimTimer& timer)
    : m_navigator(CurrentNavigator()), m_scrollBar(library, timer) {
    m_page.SetBitmapLibrary(&library);
}

CHTMLWnd::~CHTMLWnd() {
    if (m_scrollBar.m_hWnd)
        m_scrollBar.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
}

int CHTMLWnd::Create(const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, rect, parent, id))
        return 0;
    return 1;
}

int CHTMLWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CWnd* parent = GetParent();
    if (parent) {
        // The bar lies just outside the right edge, in the parent's coordinates: a window at x 20
        // and 570 wide puts it at x 590.
        const CRect bar(lpCreateStruct->x + lpCreateStruct->cx, lpCreateStruct->y,
                        lpCreateStruct->x + lpCreateStruct->cx + kBarWidth,
                        lpCreateStruct->y + lpCreateStruct->cy);
        // Without its picture the bar cannot be made; the page still shows
        // and scrolls by keys.
        if (m_scrollBar.Create(bar, parent, kScrollBarId)) {
            m_scrollBar.SetNotifyWnd(this);
            m_scrollBar.SetTrack(TRUE);
        }
    }
    if (!SetPage())
        return -1;
    return 0;
}

void CHTMLWnd::OnDestroy() {
    // The bar is a child of the parent window, not of this one, so destroying this window would
    // not take the bar with it.
    if (m_scrollBar.m_hWnd)
        m_scrollBar.DestroyWindow();
    CWnd::OnDestroy();
}

void CHTMLWnd::SetBackground(CBMPImage* picture, int xOffset, int yOffset) {
    m_background = picture;
    m_bgOffsetX = xOffset;
    m_bgOffsetY = yOffset;
}

// Content 1000 high in a window of 300 gives 700; a page that fits gives 0, so the result is a
// valid upper bound for the clamp in MoveBar.
int CHTMLWnd::GetScrollMax() const {
    CRect client;
    GetClientRect(&client);
    return std::max(0, m_page.GetContentHeight() - client.Height());
}

// Starts the page afresh: top of the text, first link current. That link is marked as focused only
// when the window has the focus; otherwise OnSetFocus marks it later. A resize comes through here
// too and so also returns to the top.
BOOL CHTMLWnd::SetPage() {
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    if (!m_page.Layout(&dc, client.left, client.top, client.right, client.bottom, FALSE, FALSE))
        return FALSE;
    m_linkCount = m_page.CountLinks();
    if (m_linkCount > 0) {
        m_focusedLink = 1;
        if (GetFocus() == this)
            m_page.SetLinkFocus(1, TRUE);
    } else {
        m_focusedLink = 0;
        m_page.SetLinkFocus(0, FALSE);
    }
    const int range = GetScrollMax();
    m_scrollPos = 0;
    if (m_scrollBar.m_hWnd) {
        m_scrollBar.ShowWindow(range > 0 ? SW_SHOW : SW_HIDE);
        m_scrollBar.SetRange(0, range, 0);
        m_scrollBar.SetPageSize(client.Height());
        m_scrollBar.Invalidate();
    }
    Invalidate();
    return TRUE;
}

BOOL CHTMLWnd::GoToAnchor(LPCTSTR name) {
    CPoint at;
    const BOOL found = m_page.FindAnchor(name, at);
    MoveBar(found ? at.y : 0);
    return found;
}

void CHTMLWnd::MoveBar(int position) {
    position = std::clamp(position, 0, GetScrollMax());
    if (m_scrollBar.m_hWnd)
        m_scrollBar.SetPos(position); // notifies us with WM_BITMAP_SCROLL
    // With a bar, SetPos has already moved the page through OnBarScroll, so the positions agree
    // and this is skipped; it does the work when there is no bar.
    if (m_scrollPos != position) {
        ScrollTo(position);
        ReportPosition();
    }
}

void CHTMLWnd::ScrollTo(int position) {
    if (position == m_scrollPos)
        return;
    // Going from 0 to 50 moves the pixels by 0 - 50 = -50, that is up; UpdateWindow then paints
    // the uncovered strip at once.
    ScrollWindow(0, m_scrollPos - position);
    m_scrollPos = position;
    UpdateWindow();
}

void CHTMLWnd::ScrollToPosition(int position) {
    position = std::max(0, std::min(position, GetScrollMax()));
    if (m_scrollBar.m_hWnd)
        m_scrollBar.SetPos(position);
    ScrollTo(position);
    ReportPosition();
}

// Only a window inside a CHTMLView reports, so scrolling a preview leaves the navigator alone. The
// text has the @n form that CHTMLView::ShowPage reads back, and 24 bytes hold the sign, digits and
// terminator of a 32-bit int.
void CHTMLWnd::ReportPosition() {
    CWnd* parent = GetParent();
    CRuntimeClass* view = CRuntimeClass::FromName("CHTMLView");
    if (!m_navigator || !parent || !view || !parent->IsKindOf(view))
        return;
    char text[24];
    std::snprintf(text, sizeof text, "@%i", m_scrollPos);
    m_navigator->BuildHelpUrl(text);
}

LRESULT CHTMLWnd::OnBarScroll(WPARAM, LPARAM) {
    ScrollTo(m_scrollBar.GetPos());
    ReportPosition();
    return 0;
}

void CHTMLWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    SetPage();
    PlaceScrollBar();
}

void CHTMLWnd::PlaceScrollBar() {
    if (!m_scrollBar.m_hWnd || !GetParent())
        return;
    CRect r;
    GetWindowRect(&r);
    GetParent()->ScreenToClient(&r);
    m_scrollBar.MoveWindow(r.right, r.top, kBarWidth, r.Height());
}

void CHTMLWnd::OnPaint() {
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    if (m_background && !m_background->IsEmpty()) {
        const int w = m_background->GetWidth(), h = m_background->GetHeight();
        for (int y = clip.top; y < clip.bottom;) {
            // The added h keeps the remainder from being negative when the offset is: y 0, offset
            // -30 and height 100 give source row 70, so the first strip is at most 30 high and the
            // next starts at row 0.
            const int sy = ((y + m_bgOffsetY) % h + h) % h;
            const int th = std::min(h - sy, static_cast<int>(clip.bottom) - y);
            for (int x = clip.left; x < clip.right;) {
                const int sx = ((x + m_bgOffsetX) % w + w) % w;
                const int tw = std::min(w - sx, static_cast<int>(clip.right) - x);
                m_background->Draw(&dc, x, y, tw, th, sx, sy);
                x += tw;
            }
            y += th;
        }
    } else {
        dc.FillRect(&clip, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    }
    CRect page = clip;
    page.OffsetRect(0, m_scrollPos);
    m_page.Paint(&dc, page, clip.left, clip.top);
}

// OnPaint covers the whole clip area itself, so erasing first would only cause flicker.
BOOL CHTMLWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

BOOL CHTMLWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest == HTCLIENT) {
        CPoint p;
        GetCursorPos(&p);
        ScreenToClient(&p);
        if (m_page.HitTestLink(p.x, p.y + m_scrollPos) > 0) {
            if (HCURSOR cursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kLinkCursor)))
                SetCursor(cursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CHTMLWnd::InvalidateLink(int link) {
    CRect r;
    if (link <= 0 || !m_page.GetLinkRect(link, r))
        return;
    r.OffsetRect(0, -m_scrollPos);
    CRect client, visible;
    GetClientRect(&client);
    if (visible.IntersectRect(&r, &client))
        InvalidateRect(&r, FALSE);
}

void CHTMLWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    const int link = m_page.HitTestLink(point.x, point.y + m_scrollPos);
    if (link == 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    const int old = m_focusedLink;
    m_focusedLink = link;
    m_page.SetLinkFocus(link, TRUE);
    InvalidateLink(old);
    InvalidateLink(link);
    FollowLink(link);
}

// Page links go to the navigator unless the parent answers WM_HTML_LINKQUERY with a nonzero value;
// popup links open a modal note at the link's top right corner. A number outside 1 to m_linkCount
// is ignored.
void CHTMLWnd::FollowLink(int link) {
    if (link <= 0 || link > m_linkCount)
        return;
    m_page.MarkLinkVisited(link);
    CString target;
    m_page.GetLinkTarget(link, target);
    CRect r;
    m_page.GetLinkRect(link, r);
    r.OffsetRect(0, -m_scrollPos);
    // The visited colour shows before anything else happens.
    RedrawWindow(&r, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CWnd* parent = GetParent();
    if (!m_page.IsPopupLink(link)) {
        if (parent && parent->SendMessage(WM_HTML_LINKQUERY, 0, 0) != 0)
            return;
        if (m_navigator)
            m_navigator->Navigate(parent, target, FALSE, FALSE);
        return;
    }
    CPoint corner(r.right, r.top);
    ClientToScreen(&corner);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CHTMLPopupWnd note;
    // The note draws with the window's own pictures and visited links.
    note.GetPage().SetBitmapLibrary(m_page.GetBitmapLibrary());
    note.GetPage().SetVisitedLinks(m_page.GetVisitedLinks());
    note.ShowModal(target, corner.x, corner.y, parent);
}

// A fifth of an inch: at 96 dots per inch 200 * 96 / 1000 = 19.2, rounded to 19.
int CHTMLWnd::LineStep() {
    CClientDC dc(this);
    return MulDiv(200, dc.GetDeviceCaps(LOGPIXELSY), 1000);
}

void CHTMLWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CRect client;
    GetClientRect(&client);
    switch (nChar) {
    case VK_TAB: {
        CWnd* parent = GetParent();
        const int old = m_focusedLink;
        // Tab walks the links and leaves the window at either end: with three links, Tab on link 3
        // and Shift+Tab on link 1 post WM_NEXTDLGCTL, with 1 for the previous control and 0 for
        // the next.
        if (KeyHeld(VK_SHIFT)) {
            if (m_focusedLink < 2) {
                if (parent)
                    parent->PostMessage(WM_NEXTDLGCTL, 1, 0);
                return;
            }
            --m_focusedLink;
        } else {
            if (m_focusedLink >= m_linkCount) {
                if (parent)
                    parent->PostMessage(WM_NEXTDLGCTL, 0, 0);
                return;
            }
            ++m_focusedLink;
        }
        m_page.SetLinkFocus(m_focusedLink, TRUE);
        CRect r;
        // A link outside the view is brought in with 8 pixels to spare: a top of 500 above the
        // view scrolls to 492, and a bottom of 700 below a window 300 high scrolls to 700 - 300 +
        // 8 = 408.
        if (m_page.GetLinkRect(m_focusedLink, r)) {
            if (r.top < m_scrollPos)
                MoveBar(std::max(0, static_cast<int>(r.top) - 8));
            else if (r.bottom > m_scrollPos + client.Height())
                MoveBar(std::min(GetScrollMax(), static_cast<int>(r.bottom) - client.Height() + 8));
        }
        InvalidateLink(old);
        InvalidateLink(m_focusedLink);
        return;
    }
    case VK_RETURN:
        if (m_focusedLink > 0)
            FollowLink(m_focusedLink);
        return;
    case VK_PRIOR:
        // One line step less than the window's height, so a strip of the old view stays visible.
        MoveBar(m_scrollPos - (client.Height() - LineStep()));
        return;
    case VK_NEXT:
        MoveBar(m_scrollPos + (client.Height() - LineStep()));
        return;
    case VK_UP:
        MoveBar(m_scrollPos - LineStep());
        return;
    case VK_DOWN:
        MoveBar(m_scrollPos + LineStep());
        return;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CHTMLWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CHTMLWnd::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    // Only the mark goes; m_focusedLink is kept so that OnSetFocus can restore it.
    m_page.SetLinkFocus(0, FALSE);
    InvalidateLink(m_focusedLink);
}

void CHTMLWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    if (m_focusedLink > 0) {
        m_page.SetLinkFocus(m_focusedLink, TRUE);
        InvalidateLink(m_focusedLink);
        return;
    }
    if (m_linkCount > 0 || GetScrollMax() > 0)
        return;
    CWnd* parent = GetParent();
    // If a focus move is already waiting for the parent, a second one would skip a control, so
    // nothing is posted then.
    MSG waiting;
    if (!parent ||
        ::PeekMessage(&waiting, parent->m_hWnd, WM_NEXTDLGCTL, WM_NEXTDLGCTL, PM_NOREMOVE))
        return;
    // A page with nothing to reach passes the focus on, the way Tab came.
    parent->PostMessage(WM_NEXTDLGCTL, KeyHeld(VK_SHIFT) && KeyHeld(VK_TAB) ? 1 : 0, 0);
}

// Without this flag the dialog handling would keep Tab, Enter and the arrows from OnKeyDown.
UINT CHTMLWnd::OnGetDlgCode() {
    return CWnd::OnGetDlgCode() | DLGC_WANTALLKEYS;
}

BOOL CHTMLWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // The bar stands beside the window as a control of its own, so the
    // platform cannot see that this window scrolls: the wheel is taken as
    // the bar's line steps here, three a notch, as the platform does for
    // windows with bars of their own.
    const int notches = zDelta / 120;
    if (GetScrollMax() <= 0 || notches == 0)
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    // One notch up sends three SB_LINEUP, each a LineStep: up to 57 pixels at 96 dots per inch. A
    // movement under 120 gives no notch and has gone to the base class above.
    for (int i = 0; i < 3 * std::abs(notches); ++i)
        SendMessage(WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
    return TRUE;
}

// MoveBar clamps the result, so the cases need no bounds of their own; SB_ENDSCROLL and other
// codes not listed move nothing.
void CHTMLWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    int position = m_scrollPos;
    switch (nSBCode) {
    case SB_LINEUP:
        position -= LineStep();
        break;
    case SB_LINEDOWN:
        position += LineStep();
        break;
    case SB_PAGEUP:
        position -= client.Height();
        break;
    case SB_PAGEDOWN:
        position += client.Height();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = static_cast<int>(nPos);
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = GetScrollMax();
        break;
    default:
        return;
    }
    MoveBar(position);
}

void CHTMLWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    // The page is laid out to the window's width: nothing to scroll across.
}
