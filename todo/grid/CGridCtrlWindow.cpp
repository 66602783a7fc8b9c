// The grid as a window: its children, their layout and the redraw paths.
#include <algorithm>

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCornerBtn.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridDrawHints.h"
#include "todo/grid/CGridHScroll.h"
#include "todo/grid/CGridScrollHint.h"
#include "todo/grid/CGridSideHeading.h"
#include "todo/grid/CGridTopHeading.h"
#include "todo/grid/CGridVScroll.h"

namespace {
// CreateGrid passes this name on to window creation, so it must match the class that
// RegisterWndClass registers.
constexpr const char* kClassName = "CQX30";
} // namespace

// Answers 1 at once when the class is already known, so it can be called ahead of every creation.
BOOL CGridCtrl::RegisterWndClass() {
    WNDCLASS wc{};
    if (::GetClassInfo(nullptr, kClassName, &wc))
        return 1;
    // The two redraw styles repaint the whole window whenever its size changes. CS_DBLCLKS is
    // needed for Windows to send double-click messages at all.
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return AfxRegisterClass(&wc);
}

BOOL CGridCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    // Keeps the background fill in OnPaint from painting over the child windows.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL CGridCtrl::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterWndClass();
    if (!CWnd::Create(kClassName, "", style | WS_CHILD, rect, parent, id))
        return FALSE;
    // Creation has already run OnCreate by now, so OnSetup finds the children made and laid out.
    OnSetup();
    return TRUE;
}

// Turns an existing dialog control into the grid. That control had its creation message long ago,
// so OnCreate does not run for it and its steps are repeated here: font, children, layout, then
// OnSetup.
BOOL CGridCtrl::AttachToDlgItem(UINT id, CWnd* parent) {
    if (!parent || !parent->GetDlgItem(static_cast<int>(id)))
        return FALSE;
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    ModifyStyle(0, WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN);
    // Must come before CreateChildren, which hands this font to the scroll hint.
    m_gs.defFont = reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT));
    CreateChildren();
    Relayout();
    OnSetup();
    return TRUE;
}

int CGridCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (CWnd* parent = GetParent())
        m_gs.defFont = reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT));
    CreateChildren();
    Relayout();
    return 0;
}

void CGridCtrl::CreateChildren() {
    // The children are made together, so m_area stands for the whole set. A second call does
    // nothing, and other methods test m_area alone before using its siblings.
    if (m_area)
        return;
    m_area = new CGridArea(&m_gs, this);
    m_area->Create(this, 1);
    m_topHeading = new CGridTopHeading(&m_gs, this);
    m_topHeading->Create(this, 2);
    m_sideHeading = new CGridSideHeading(&m_gs, this);
    m_sideHeading->Create(this, 3);
    m_corner = new CGridCornerBtn(&m_gs, this);
    m_corner->Create(this, 4);
    m_vScroll = new CGridVScroll(&m_gs, this);
    m_vScroll->Create(this, 5);
    m_hScroll = new CGridHScroll(&m_gs, this);
    m_hScroll->Create(this, 6);
    // Created last so it lies above its siblings.
    m_hint = new CGridScrollHint();
    m_hint->Create(this, 7);
    m_hint->SetFont(m_gs.defFont);
}

// Deletes in the reverse order of creation. The pointers are cleared so that the guards elsewhere
// see no children and CreateChildren can build them again.
void CGridCtrl::DestroyChildren() {
    delete m_hint;
    delete m_hScroll;
    delete m_vScroll;
    delete m_corner;
    delete m_sideHeading;
    delete m_topHeading;
    delete m_area;
    m_hint = nullptr;
    m_hScroll = nullptr;
    m_vScroll = nullptr;
    m_corner = nullptr;
    m_sideHeading = nullptr;
    m_topHeading = nullptr;
    m_area = nullptr;
}

// Lays out again at the present size, for changes that bring no size message. Without a window
// there is no client area to measure.
void CGridCtrl::Relayout() {
    if (!m_hWnd)
        return;
    RECT r;
    GetClientRect(&r);
    Layout(r.right - r.left, r.bottom - r.top);
}

void CGridCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    Layout(cx, cy);
}

void CGridCtrl::OnPaint() {
    CPaintDC dc(this);
    RECT r;
    GetClientRect(&r);
    // With the children clipped out, this shows only where none lies, such as the square between
    // the ends of the two scroll bars.
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
}

void CGridCtrl::OnSetFocus(CWnd* old) {
    CWnd::OnSetFocus(old);
    // The grid window does not keep the focus itself; the cell area takes it and receives the
    // keys.
    if (m_area)
        m_area->SetFocus();
    ProcessMoves();
}

void CGridCtrl::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    if (m_vScroll)
        m_vScroll->OnScroll(code, static_cast<int>(pos));
}

void CGridCtrl::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    if (m_hScroll)
        m_hScroll->OnScroll(code, static_cast<int>(pos));
}

void CGridCtrl::OnSysColorChange() {
    CWnd::OnSysColorChange();
    for (CGridCellType* type : m_cellTypes) {
        // The list of types can hold null entries, which are skipped.
        if (type)
            type->OnSysColorChange();
    }
}

// The headings and scroll bars take their sizes from the grid state and the cell area gets the
// rest. In a 400 by 300 window with a side heading of 40, a top heading of 20 and bars of 16, the
// area sits at 40, 20 and measures 344 by 264.
void CGridCtrl::PlaceChildren(int width, int height) {
    if (!m_area || !m_area->m_hWnd)
        return;
    int sw = m_gs.sideHeadingWidth;
    int th = m_gs.topHeadingHeight;
    int vw = m_gs.vScrollWidth;
    int hh = m_gs.hScrollHeight;
    // SWP_NOZORDER keeps the scroll hint above its siblings, and SWP_NOACTIVATE leaves activation
    // alone during a layout.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    m_area->SetWindowPos(nullptr, sw, th, width - sw - vw, height - th - hh, flags);
    m_topHeading->SetWindowPos(nullptr, sw, 0, width - sw - vw, th, flags);
    m_sideHeading->SetWindowPos(nullptr, 0, th, sw, height - th - hh, flags);
    // A bar of zero thickness is hidden, and the same call shows it again once it has a width. The
    // horizontal bar follows the same rule with its height.
    m_vScroll->SetWindowPos(nullptr, width - vw, 0, vw, height - hh,
                            flags | (vw > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    m_hScroll->SetWindowPos(nullptr, 0, height - hh, width - vw, hh,
                            flags | (hh > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    m_corner->SetWindowPos(nullptr, 0, 0, sw, th, flags);
}

// Null until the children exist. The hints belong to the cell area, so the pointer must not be
// kept past DestroyChildren.
CGridDrawHints* CGridCtrl::RedrawHints() {
    return m_area ? &m_area->Hints() : nullptr;
}

// Only records the range; nothing is repainted by this call. Both ends are included, so a single
// cell has equal left and right, and equal top and bottom.
void CGridCtrl::AddRedrawHint(int left, int top, int right, int bottom) {
    if (CGridDrawHints* hints = RedrawHints())
        hints->AddRange(left, top, right, bottom);
}

// The hint was given its font when it was created, so a new default font has to be handed over
// again.
void CGridCtrl::FontChanged() {
    if (m_hint)
        m_hint->SetFont(m_gs.defFont);
}

// A nonzero answer from the cell area switches the flag in the grid state off again and is
// reported as 1.
int CGridCtrl::DoubleBufferChanged() {
    if (!m_area)
        return 0;
    if (m_area->SetDoubleBuffer(m_gs.doubleBuffer) != 0) {
        m_gs.doubleBuffer = 0;
        return 1;
    }
    return 0;
}

void CGridCtrl::UpdateChildren() {
    if (!m_area || !m_area->m_hWnd)
        return;
    m_area->UpdateView();
    m_topHeading->Update();
    m_sideHeading->Update();
    m_corner->Update();
    m_vScroll->Update();
    m_hScroll->Update();
}

// Marks each child but the scroll hint as wholly out of date, without erasing its background
// first, and then has UpdateChildren bring them up to date at once.
int CGridCtrl::RedrawAll() {
    if (!m_area || !m_area->m_hWnd)
        return 0;
    m_area->Invalidate(FALSE);
    m_topHeading->Invalidate(FALSE);
    m_sideHeading->Invalidate(FALSE);
    m_corner->Invalidate(FALSE);
    m_vScroll->Invalidate(FALSE);
    m_hScroll->Invalidate(FALSE);
    UpdateChildren();
    return 0;
}

int CGridCtrl::RedrawCell(int col, int row) {
    return RedrawRange(col, row, col, row);
}

// Starts at the first scrolled column, not at column 0: with leftCol 3 and 10 columns the range is
// 3 to 9. RedrawCol does the same with topRow.
int CGridCtrl::RedrawRow(int row) {
    return RedrawRange(m_gs.leftCol, row, m_gs.numCols - 1, row);
}

int CGridCtrl::RedrawCol(int col) {
    return RedrawRange(col, m_gs.topRow, col, m_gs.numRows - 1);
}

int CGridCtrl::RedrawRange(int col1, int row1, int col2, int row2) {
    if (m_area && m_area->m_hWnd)
        m_area->RedrawRange(col1, row1, col2, row2);
    return 0;
}

// Fills `cell` itself, so the caller only lends the storage. DrawBorder must set `inner`, the
// space left for the cell type to draw in.
void CGridCtrl::PaintCell(CDC* dc, const RECT& rect, int col, int row, CGridCell& cell,
                          int highlighted, int current) {
    GetCellWithDefaults(col, row, cell);
    RECT inner;
    DrawBorder(dc, rect, inner, cell.GetBorder());
    CFont* oldFont = nullptr;
    // The cell's own font wins over the grid's default; with neither, the font already in the
    // device context is used.
    if (cell.GetFont())
        oldFont = dc->SelectObject(CFont::FromHandle(cell.GetFont()));
    else if (m_gs.defFont)
        oldFont = dc->SelectObject(CFont::FromHandle(m_gs.defFont));
    GetCellType(cell.GetCellType())->Draw(dc, inner, cell, highlighted, current);
    // Puts the caller's font back, because a font still selected into a device context must not be
    // deleted.
    if (oldFont)
        dc->SelectObject(oldFont);
}

int CGridCtrl::EmptyMenu() {
    // Deleting the first item moves the others up, so position 0 is always the next one to go.
    while (m_popupMenu.GetMenuItemCount() > 0)
        m_popupMenu.DeleteMenu(0, MF_BYPOSITION);
    return 0;
}

// Null or empty text adds a separator. Its id is dropped, so RemoveMenuItem cannot find it by that
// id. Answers 0 when the item was added and 1 when not.
int CGridCtrl::AddMenuItem(UINT id, LPCTSTR text) {
    BOOL ok = (!text || !*text) ? m_popupMenu.AppendMenu(MF_SEPARATOR, 0, nullptr)
                                : m_popupMenu.AppendMenu(MF_STRING, id, text);
    return ok ? 0 : 1;
}

// Looks the item up by its command id, not its position; answers 1 when the deletion fails.
int CGridCtrl::RemoveMenuItem(UINT id) {
    return m_popupMenu.DeleteMenu(id, MF_BYCOMMAND) ? 0 : 1;
}
