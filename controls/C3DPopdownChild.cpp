/*
 * Gives a drop-down window its window class, its fonts, plain showing and hiding, the sums for
 * placing it and the routing of its keys. SetOwnerEdit records the edit and the drop button and
 * takes the edit's parent as owner control; GetOwnerRect, InstallFilter and CloseToEdit work from
 * those pointers. The fonts are made in OnCreate, so both are null until CreatePopup has made the
 * window. HandleChildKeys gives Tab to MoveTabFocus and sends other keys of a focused child to the
 * window itself.
 */
#include "controls/C3DPopdownChild.h"

#include <vector>

#include "controls/CDropControl.h"
#include "controls/PopdownFilter.h"
#include "platform/core/MulDiv.h"
#include "platform/framework/CClientDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(C3DPopdownChild, CWnd)

BEGIN_MESSAGE_MAP(C3DPopdownChild, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// CS_SAVEBITS lets Windows put back what the pop-up covered when it hides, without repainting the
// windows beneath.
constexpr UINT kClassStyle =
    CS_CLASSDC | CS_SAVEBITS | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW | CS_GLOBALCLASS;

// A font of `points` at the screen's vertical resolution.
CFont* MakeFont(LPCTSTR face, int points, int weight) {
    HDC screen = ::GetDC(nullptr);
    // The minus sign asks for a character height rather than a cell height: 10 points at 96 dots
    // per inch give 10 * 96 / 72, rounded to 13, so -13.
    const int height = -MulDiv(points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    auto* font = new CFont;
    if (!font->CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, face)) {
        // OnCreate does not treat a null font as a failure, so GetBoldFont and GetNormalFont can
        // return null for a window that exists.
        delete font;
        return nullptr;
    }
    return font;
}

} // namespace

C3DPopdownChild::C3DPopdownChild() {
    m_className = AfxRegisterWndClass(kClassStyle);
}

C3DPopdownChild::~C3DPopdownChild() {
    delete m_pBoldFont;
    delete m_pNormalFont;
    delete m_pExtraFont;
}

BOOL C3DPopdownChild::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = m_className;
    return CWnd::PreCreateWindow(cs);
}

BOOL C3DPopdownChild::CreatePopup(CWnd* pOwner) {
    return CreateEx(0, m_className, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, HwndOf(pOwner), nullptr);
}

int C3DPopdownChild::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Returning -1 here makes the creation of the window fail, and with it CreatePopup.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pBoldFont = MakeFont("MS Sans Serif", 10, FW_BOLD);
    m_pNormalFont = MakeFont("Arial", 10, FW_NORMAL);
    return 0;
}

void C3DPopdownChild::ShowPopup() {
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
}

void C3DPopdownChild::HidePopup() {
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
}

int C3DPopdownChild::GetPopupWidth() {
    CRect client;
    if (m_pOwnerControl && m_pOwnerControl->m_hWnd)
        m_pOwnerControl->GetClientRect(&client);
    return client.Width();
}

int C3DPopdownChild::GetPopupHeight() {
    // Square by default: the call is virtual, so a subclass that overrides only the width gets the
    // same height.
    return GetPopupWidth();
}

void C3DPopdownChild::PositionPopup(CWnd*) {}

BOOL C3DPopdownChild::GetOwnerRect(CRect& owner) const {
    if (!m_pOwnerControl || !m_pOwnerControl->m_hWnd)
        return FALSE;
    m_pOwnerControl->GetWindowRect(&owner);
    return TRUE;
}

int C3DPopdownChild::GetRightLimit() {
    CRect parent(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (CWnd* p = GetParent())
        p->GetWindowRect(&parent);
    return parent.right - 5;
}

int C3DPopdownChild::TopUnder(const CRect& owner, int h) {
    const int below = owner.bottom + 1;
    // With an owner from 700 to 720, a height of 100 and a screen of 768, below is 721 and 821
    // runs past the screen, so the top becomes 600. A pop-down that ends exactly at the screen's
    // edge stays below.
    return below + h > GetSystemMetrics(SM_CYSCREEN) ? owner.top - h : below;
}

void C3DPopdownChild::SetOwnerEdit(CEdit* pEdit, CWnd* pButton) {
    m_pEditWnd = pEdit;
    m_pOwnerButton = pButton;
    SetOwnerControl(pEdit ? pEdit->GetParent() : nullptr);
}

void C3DPopdownChild::InstallFilter() {
    PopdownFilter::Install(this, m_pOwnerButton ? m_pOwnerButton->m_hWnd : nullptr);
}

void C3DPopdownChild::FocusOwnerEdit() {
    if (m_pEditWnd && m_pEditWnd->m_hWnd)
        m_pEditWnd->SetFocus();
}

void C3DPopdownChild::CloseToEdit() {
    // The qualified call bypasses the override: C3DPopdownState::HidePopup calls CloseToEdit, and
    // a virtual call on the still visible window would recurse without end.
    C3DPopdownChild::HidePopup();
    if (auto* owner = dynamic_cast<CDropControl*>(GetOwnerControl()))
        owner->NotifyParent(0);
    FocusOwnerEdit();
}

BOOL C3DPopdownChild::HandleChildKeys(MSG* pMsg, bool placedOnly, bool sysKeys) {
    // IsChild also holds for children of children; messages for other windows go on untouched.
    const bool mine = pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd);
    if (!mine)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        MoveTabFocus(::GetKeyState(VK_SHIFT) < 0, placedOnly);
        return TRUE;
    }
    // A button with the focus posts every key but Space on to the pop-down,
    // and the loop would make the character of that posted key once more,
    // so a typed digit or "+" acted twice.  The pop-down takes the key at
    // once instead, after its character has been made as the loop would.
    if (pMsg->hwnd != m_hWnd && pMsg->message == WM_KEYDOWN && pMsg->wParam != VK_SPACE) {
        ::TranslateMessage(pMsg);
        SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    // The character made above was posted to the child, so it comes through as a message of its
    // own and is handed on here. Space is left to the child as a key, but its character is handed
    // on too.
    if (pMsg->hwnd != m_hWnd &&
        (pMsg->message == WM_CHAR || (sysKeys && pMsg->message == WM_SYSKEYDOWN))) {
        SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return FALSE;
}

void C3DPopdownChild::MoveTabFocus(bool backwards, bool placedOnly) {
    std::vector<HWND> stops;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        RECT r{};
        ::GetWindowRect(h, &r);
        if (::IsWindowEnabled(h) && (::GetWindowLong(h, GWL_STYLE) & WS_TABSTOP) &&
            (!placedOnly || (r.right > r.left && r.bottom > r.top)))
            stops.push_back(h);
    }
    if (stops.empty())
        return;
    const HWND focus = ::GetFocus();
    size_t at = stops.size();
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus)
            at = i;
    // With four stops and the focus on the first, backwards gives (0 + 4 - 1) % 4 = 3; adding the
    // size first keeps the unsigned sum from going below zero. When the focus is on none of the
    // stops, the walk begins at the last or the first.
    size_t next = 0;
    if (at == stops.size())
        next = backwards ? stops.size() - 1 : 0;
    else
        next = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    ::SetFocus(stops[next]);
}

BOOL C3DPopdownChild::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void C3DPopdownChild::OnLButtonDown(UINT nFlags, CPoint point) {
    // A click on the bare surface takes the focus from the children, so that keys then go straight
    // to the pop-down.
    SetFocus();
    CWnd::OnLButtonDown(nFlags, point);
}
