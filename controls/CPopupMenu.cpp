/*
 * Shows a Windows menu in a window of its own and waits for the answer inside Track. Track
 * attaches or loads the menu and creates the window; OnCreate measures the items, sizes the window
 * and fills the list. Track then pumps messages until the list calls EndMenu, which stores the id
 * and destroys the window. While the menu is up, the window that was active runs KeepActiveProc in
 * front of its own procedure.
 */
#include "controls/CPopupMenu.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CBitmap.h"

IMPLEMENT_DYNAMIC(CPopupMenu, CWnd)

BEGIN_MESSAGE_MAP(CPopupMenu, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBodyColour = PALETTERGB(134, 145, 169);
constexpr COLORREF kTitleColour = PALETTERGB(247, 239, 214);

// The menu open now: one at a time, as the replaced procedure is one.
CPopupMenu*& OpenMenu() {
    static CPopupMenu* open = nullptr;
    return open;
}

} // namespace

CPopupMenu::CPopupMenu(const CBMPLibrary& library) : m_library(library), m_list(*this) {}

CPopupMenu::~CPopupMenu() {
    if (m_hWnd)
        DestroyWindow();
    FreeResources();
    if (m_menu.GetSafeHmenu())
        m_menu.DestroyMenu();
    if (OpenMenu() == this)
        OpenMenu() = nullptr;
}

CPopupMenu* CPopupMenu::GetOpen() {
    return OpenMenu();
}

void CPopupMenu::FreeResources() {
    m_shadow.Free();
    if (m_hTitleFont)
        DeleteObject(m_hTitleFont);
    m_hTitleFont = nullptr;
}

UINT CPopupMenu::Track(UINT tag, int x, int y, CWnd* pRef, CWnd* pAnchor, HMENU hMenu,
                       BOOL closeOnLeave) {
    if (m_hWnd)
        return 0;
    if (OpenMenu() && OpenMenu() != this)
        OpenMenu()->EndMenu(0);
    m_nChosen = 0;
    m_nTag = tag;
    m_hAnchor = HwndOf(pAnchor);
    m_bStartsInside = FALSE;
    if (m_hAnchor) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect anchor;
        ::GetWindowRect(m_hAnchor, &anchor);
        m_bStartsInside = anchor.PtInRect(cursor);
    }
    // A handle of the caller's stays the caller's; a menu loaded here is ours.
    BOOL ownMenu = FALSE;
    // Only a menu loaded by an earlier Track can still be attached; a caller's handle was detached
    // before that Track returned.
    if (m_menu.GetSafeHmenu())
        m_menu.DestroyMenu();
    if (hMenu) {
        m_menu.Attach(hMenu);
    } else {
        CMenu loaded;
        if (!loaded.LoadMenu(tag))
            return 0;
        // A resource menu holding one pop-up lists that pop-up's items.
        CMenu* sub = loaded.GetMenuItemCount() == 1 ? loaded.GetSubMenu(0) : nullptr;
        if (sub) {
            HMENU inner = sub->GetSafeHmenu();
            // RemoveMenu takes the pop-up out without destroying it; otherwise DestroyMenu would
            // destroy inner with its parent.
            loaded.RemoveMenu(0, MF_BYPOSITION);
            loaded.DestroyMenu();
            m_menu.Attach(inner);
        } else {
            m_menu.Attach(loaded.Detach());
        }
        ownMenu = TRUE;
    }
    m_bCloseOnLeave = closeOnLeave;

    CPoint at(x, y);
    if (pRef)
        pRef->ClientToScreen(&at);
    LPCTSTR cls =
        AfxRegisterWndClass(CS_SAVEBITS | CS_BYTEALIGNWINDOW, ::LoadCursor(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    // Set before CreateEx because OnCreate runs inside it; the 100 by 100 size is replaced there.
    OpenMenu() = this;
    if (!CreateEx(0, cls, "", WS_POPUP | WS_CLIPCHILDREN, at.x, at.y, 100, 100, HwndOf(pRef),
                  nullptr)) {
        OpenMenu() = nullptr;
        if (!ownMenu)
            m_menu.Detach();
        return 0;
    }
    m_list.SetInside(m_bStartsInside);

    CWinApp* app = AfxGetApp();
    while (m_hWnd && ::IsWindow(m_hWnd)) {
        MSG msg;
        // The message is only peeked at here and PumpMessage removes it; msg keeps a copy to
        // recognise WM_QUIT by.
        if (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            const BOOL quitting = msg.message == WM_QUIT;
            const BOOL pumped = app ? app->PumpMessage() : AfxPumpMessage();
            if (!pumped || quitting) {
                // The program is ending: the loop that called us must see it.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            continue;
        }
        LONG idle = 0;
        while (app && m_hWnd && app->OnIdle(idle++)) {
        }
        // Idle work may have closed the menu; waiting then would hold up the return until some
        // message came.
        if (m_hWnd && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            ::WaitMessage();
    }
    if (m_hWnd)
        EndMenu(0);
    // Detached only once the window is gone, since painting reads the menu.
    if (!ownMenu)
        m_menu.Detach();
    if (OpenMenu() == this)
        OpenMenu() = nullptr;
    // Copied because the command's handler may call Track on this object again, which resets
    // m_nChosen.
    const UINT chosen = m_nChosen;
    if (chosen) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, chosen, 0);
    }
    return chosen;
}

BOOL CPopupMenu::IsChoosable(int index) const {
    if (index < 0 || index >= static_cast<int>(m_menu.GetMenuItemCount()))
        return FALSE;
    return (m_menu.GetMenuState(static_cast<UINT>(index), MF_BYPOSITION) &
            (MF_GRAYED | MF_DISABLED)) == 0;
}

void CPopupMenu::EndMenu(UINT id) {
    // Destroying the window takes the focus from the list, whose OnKillFocus calls EndMenu(0)
    // again.
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    if (id)
        m_nChosen = id;
    // Put back before DestroyWindow, so that activation passing to the other window reaches its
    // own procedure.
    RestoreActiveProc();
    if (m_hWnd)
        DestroyWindow();
    m_bClosing = FALSE;
}

int CPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    FreeResources();
    if (!m_shadow.Create() || !m_library.LoadBitmap("PUZ_BCKG", m_background))
        return -1;
    m_hTitleFont = ::CreateFont(-14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                VARIABLE_PITCH | FF_ROMAN, "Times New Roman");

    const int count = static_cast<int>(m_menu.GetMenuItemCount());
    int widest = 0, h = 0;
    {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, m_hTitleFont);
        TEXTMETRIC tm{};
        ::GetTextMetrics(dc, &tm);
        h = tm.tmHeight;
        for (int i = 0; i < count; ++i) {
            CString text;
            m_menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            SIZE size{};
            ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
            if (size.cx > widest)
                widest = size.cx;
        }
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    // With h 16, four items and widest 120, the window is 146 by 106. The list below is 136 by 64
    // at (1, 25): MeasureItem uses the same font, so four rows of 16 fill it exactly.
    SetWindowPos(nullptr, 0, 0, widest + 26, h * count + h + 26,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Done while the other window is still active, before showing and focusing this menu takes
    // activation from it.
    ReplaceActiveProc();
    const CRect listRect(1, h + 9, 1 + widest + 16, h + 9 + h * count);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                       listRect, this, CPopupList::kId)) {
        RestoreActiveProc();
        return -1;
    }
    // Without LBS_SORT the rows keep menu order, so a row number is also the menu position that
    // IsChoosable and Choose use.
    for (int i = 0; i < count; ++i) {
        CString text;
        m_menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        m_list.AddString(text);
    }
    ShowWindow(SW_SHOW);
    m_list.SetFocus();
    // Capture brings clicks outside the menu to the list, where they cancel.
    m_list.SetCapture();
    return 0;
}

void CPopupMenu::ReplaceActiveProc() {
    HWND active = ::GetActiveWindow();
    if (active != m_hWnd)
        m_replaced.Replace(active, &CPopupMenu::KeepActiveProc);
}

void CPopupMenu::RestoreActiveProc() {
    // The frame is redrawn because WM_NCACTIVATE changes were held back while the procedure was
    // replaced.
    if (HWND replaced = m_replaced.Restore())
        ::RedrawWindow(replaced, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

LRESULT CPopupMenu::KeepActiveProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The window the menu came from keeps its active caption.
    if (message == WM_NCACTIVATE)
        return TRUE;
    // A static procedure has no object at hand, so the original is looked up by window and
    // property name.
    const WNDPROC old = platform::ReplacedWindowProc::Previous(kOldProcProp, hwnd);
    return old ? ::CallWindowProc(old, hwnd, message, wParam, lParam) : 0;
}

void CPopupMenu::OnDestroy() {
    // Covers a window destroyed without going through EndMenu.
    RestoreActiveProc();
    CWnd::OnDestroy();
}

BOOL CPopupMenu::OnEraseBkgnd(CDC*) {
    // TRUE leaves the pixels under the window unerased, for OnPaint to copy.
    return TRUE;
}

void CPopupMenu::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    CPalette* oldPalette = nullptr;
    if (m_background.GetPalette()) {
        oldPalette = dc.SelectPalette(CPalette::FromHandle(m_background.GetPalette()), FALSE);
        dc.RealizePalette();
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    // What the screen shows under the menu, darkened by the shadow.
    memory.BitBlt(0, 0, w, h, &dc, 0, 0, SRCCOPY);
    m_shadow.Draw(&memory, w, h, kBodyColour);

    CString title;
    if (m_menu.GetSafeHmenu())
        m_menu.GetMenuString(0, title, MF_BYPOSITION);
    if (!title.IsEmpty()) {
        HGDIOBJ oldFont = ::SelectObject(memory.m_hDC, m_hTitleFont);
        memory.SetBkMode(TRANSPARENT);
        // The title is drawn twice: black first, then in its own colour one pixel up and left,
        // which leaves a black edge at lower right.
        CRect line(1, 6, w - 8 + 1, h);
        memory.SetTextColor(RGB(0, 0, 0));
        memory.DrawText(title, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        line.OffsetRect(-1, -1);
        memory.SetTextColor(kTitleColour);
        memory.DrawText(title, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(memory.m_hDC, oldFont);
    }
    dc.BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back before the
    // destructors run.
    memory.SelectObject(oldBitmap);
    if (oldPalette)
        dc.SelectPalette(oldPalette, FALSE);
}
