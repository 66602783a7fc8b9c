/*
 * Draws the rows of a pop-up menu and turns mouse and keyboard input into calls of the menu's
 * EndMenu, with a command id or with 0 to cancel. The menu says which rows are choosable and
 * supplies the font, so row numbers must equal menu positions. EndMenu destroys the list's window,
 * so the handlers call it last.
 */
#include "controls/CPopupList.h"

#include "controls/CPopupMenu.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"

BEGIN_MESSAGE_MAP(CPopupList, CListBox)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

constexpr int kCursorId = 141;

} // namespace

CPopupList::~CPopupList() {
    if (m_hItemBitmap)
        DeleteObject(m_hItemBitmap);
}

void CPopupList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // Without a window yet, a null handle gives the screen's DC, and the width below stays 0.
    HDC dc = ::GetDC(m_hWnd ? m_hWnd : nullptr);
    HGDIOBJ old = ::SelectObject(dc, m_menu.GetTitleFont());
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd ? m_hWnd : nullptr, dc);
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(tm.tmHeight);
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    lpMeasureItemStruct->itemWidth = static_cast<UINT>(client.Width());
}

void CPopupList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    // itemID is -1 when an empty list draws its focus, and GetText needs a real row.
    if (index < 0 || index >= GetCount())
        return;
    CDC* target = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item = lpDrawItemStruct->rcItem;
    const CSize size(item.Width(), item.Height());
    if (!m_hItemBitmap || size != m_itemBitmapSize) {
        if (m_hItemBitmap)
            DeleteObject(m_hItemBitmap);
        m_hItemBitmap = ::CreateCompatibleBitmap(target->m_hDC, size.cx, size.cy);
        m_itemBitmapSize = size;
    }
    COLORREF back = GetSysColor(COLOR_WINDOW), fore = GetSysColor(COLOR_WINDOWTEXT);
    // Tested before the selection, so a greyed row shows no highlight even when selected.
    if (!m_menu.IsChoosable(index)) {
        fore = GetSysColor(COLOR_GRAYTEXT);
    } else if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        fore = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    CDC memory;
    memory.CreateCompatibleDC(target);
    HGDIOBJ oldBitmap = ::SelectObject(memory.m_hDC, m_hItemBitmap);
    HGDIOBJ oldFont = ::SelectObject(memory.m_hDC, m_menu.GetTitleFont());
    CRect local(0, 0, size.cx, size.cy);
    memory.FillSolidRect(&local, back);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(fore);
    CString text;
    GetText(index, text);
    local.left += 8;
    memory.DrawText(text, &local, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    target->BitBlt(item.left, item.top, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    ::SelectObject(memory.m_hDC, oldFont);
    ::SelectObject(memory.m_hDC, oldBitmap);
}

int CPopupList::ItemAt(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return -1;
    for (int i = GetTopIndex(); i < GetCount(); ++i) {
        CRect item;
        if (GetItemRect(i, &item) == LB_ERR)
            break;
        if (item.PtInRect(point))
            return m_menu.IsChoosable(i) ? i : -1;
    }
    return -1;
}

void CPopupList::Choose(int index) {
    UINT id = 0;
    // Index -1 or a greyed row leaves id at 0, which cancels.
    if (m_menu.IsChoosable(index))
        id = m_menu.GetMenu().GetMenuItemID(index);
    m_menu.EndMenu(id);
}

void CPopupList::OnMouseMove(UINT, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    const int item = ItemAt(point);
    ::SetCursor(item >= 0 ? ::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kCursorId))
                          : ::LoadCursor(nullptr, IDC_ARROW));
    CRect menu;
    m_menu.GetWindowRect(&menu);
    CRect anchor;
    if (m_menu.GetAnchor())
        ::GetWindowRect(m_menu.GetAnchor(), &anchor);
    if (menu.PtInRect(screen) || (m_menu.GetAnchor() && anchor.PtInRect(screen))) {
        // Leaving closes the menu only after the cursor has been inside once, so a menu opened
        // away from the cursor survives the first moves.
        m_bInside = TRUE;
    } else if (m_bInside && m_menu.GetCloseOnLeave()) {
        m_menu.EndMenu(0);
        // The window is gone now, so the selection must not be touched.
        return;
    }
    if (item != GetCurSel())
        SetCurSel(item);
}

void CPopupList::OnLButtonDown(UINT, CPoint) {
    m_bButtonDown = TRUE;
}

void CPopupList::OnLButtonDblClk(UINT nFlags, CPoint point) {
    OnLButtonDown(nFlags, point);
}

void CPopupList::OnLButtonUp(UINT, CPoint point) {
    // A release whose press the list did not see, such as that of the click that opened the menu,
    // chooses nothing.
    if (!m_bButtonDown)
        return;
    m_bButtonDown = FALSE;
    Choose(ItemAt(point));
}

void CPopupList::OnKeyDown(UINT nChar, UINT, UINT) {
    switch (nChar) {
    case VK_RETURN:
        Choose(GetCurSel());
        break;
    case VK_ESCAPE:
        m_menu.EndMenu(0);
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        Step(nChar == VK_LEFT || nChar == VK_UP ? -1 : 1);
        break;
    default:
        break;
    }
}

void CPopupList::Step(int direction) {
    // A greyed item (the title among them) draws no highlight and Enter
    // chooses nothing there, so the keys pass over it as a menu's do.
    const int count = GetCount();
    int index = GetCurSel();
    // With no selection, the search starts just outside the list: down tries row 0 first, up tries
    // row count - 1.
    if (index < 0)
        index = direction > 0 ? -1 : count;
    // If rows 0 and 2 of four are greyed, down from 1 lands on 3, and up from 1 runs out and keeps
    // 1.
    for (index += direction; index >= 0 && index < count; index += direction)
        if (m_menu.IsChoosable(index)) {
            SetCurSel(index);
            return;
        }
}

void CPopupList::OnChar(UINT, UINT, UINT) {
    // Typed characters choose nothing in this menu.
}

void CPopupList::OnKillFocus(CWnd* pNewWnd) {
    CListBox::OnKillFocus(pNewWnd);
    // When EndMenu itself destroys the window, this call finds the menu already closing and
    // returns at once.
    m_menu.EndMenu(0);
}

void CPopupList::OnDestroy() {
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_hItemBitmap)
        DeleteObject(m_hItemBitmap);
    // Nulled so that the destructor does not delete it again.
    m_hItemBitmap = nullptr;
    CListBox::OnDestroy();
}

BOOL CPopupList::OnSetCursor(CWnd*, UINT, UINT) {
    // TRUE stops default handling from replacing the cursor set in OnMouseMove.
    return TRUE;
}
