/*
 * Gives a frame's bars their common behaviour: creation, background and border, and the idle-time
 * refresh of their controls. CreateBar stores the bar's style and height, which painting and the
 * layout size read later. WM_IDLEUPDATECMDUI picks a command target and reaches the child controls
 * through the virtual OnUpdateCmdUI, where a derived bar can add its own items.
 */
#include "platform/framework/CControlBar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/window/WinMessages.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, int height) {
    // The CBRS_ bits lie in the low word and the WS_ bits in the high one, so a single argument
    // carries both: WS_VISIBLE | CBRS_TOP leaves 0x2800 here and passes WS_VISIBLE to the window.
    m_dwStyle = dwStyle &
                (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_cyBar = height;
    DWORD windowStyle = (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), nullptr, windowStyle,
                  CRect(0, 0, 100, height), pParentWnd, nID))
        return FALSE;
    // The new bar takes space along an edge, so the frame lays itself out again.
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd))
        frame->RecalcLayout();
    return TRUE;
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    if (m_dwStyle != dwStyle) {
        m_dwStyle = dwStyle;
        Invalidate();
    }
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    return CSize(32767, m_cyBar);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_IDLEUPDATECMDUI) {
        if (IsWindowVisible()) {
            CWnd* target = GetOwner();
            if (!target)
                target = GetParent();
            if (target) {
                BOOL autoEnable = TRUE;
                if (auto* frame = dynamic_cast<CFrameWnd*>(target))
                    autoEnable = frame->m_bAutoMenuEnable;
                // Commands without a handler are greyed only if the sender asks for it in wParam
                // and a target frame has m_bAutoMenuEnable set.
                OnUpdateCmdUI(target, autoEnable && wParam != 0);
            }
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    // The face colour covers the whole client area, so it has to come before the one-pixel border
    // lines.
    pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
    // The border towards the frame's client area.
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
    if (m_dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(r.left, r.top, r.Width(), 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    return TRUE;
}

void CControlBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    UpdateChildControls(pTarget, bDisableIfNoHndler);
}

void CControlBar::UpdateChildControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(h);
        // Controls with these ids stand for no command and are left as they are.
        if (id <= 0 || id >= 0xF000)
            continue;
        CCmdUI ui;
        ui.m_nID = static_cast<UINT>(id);
        ui.m_pOther = CWnd::FromHandle(h);
        // Only what can be clicked is greyed for want of a handler: a
        // static text has no command, and greyed it could not be read; a
        // field takes typing, and greyed it could not be typed into.
        const LRESULT code = ::SendMessage(h, WM_GETDLGCODE, 0, 0);
        const BOOL noCommand = (code & (DLGC_STATIC | DLGC_HASSETSEL)) != 0;
        ui.DoUpdate(pTarget, bDisableIfNoHndler && !noCommand);
    }
}
