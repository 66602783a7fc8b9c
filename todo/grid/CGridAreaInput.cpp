// The cell area's keys and mouse: moves of the current cell, clicks handed
// to the cell's type and the grid's hooks, the drag that extends the
// current cell with scrolling past the edges, and the in-cell editor.
#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/framework/CMenu.h"
#include "platform/gdi/CFont.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

namespace {

// Sets the grid's move origin for one handler and clears it on every way out.
class MoveOrigin {
public:
    // The origin is 1 for keys, 2 for clicks and 3 for pointer moves, kept in the shared state
    // while the handler runs. The end writes 0 rather than the value found before, so an inner
    // scope also ends the outer one's origin.
    MoveOrigin(GridState& s, int origin) : m_s(s) { m_s.moveOrigin = origin; }
    ~MoveOrigin() { m_s.moveOrigin = 0; }
    // A copy would clear the origin when it went out of scope, while the handler was still
    // running.
    MoveOrigin(const MoveOrigin&) = delete;
    MoveOrigin& operator=(const MoveOrigin&) = delete;

private:
    GridState& m_s;
};

// Clicks move to a partly visible cell without scrolling the view on.
int GotoWithoutLookAhead(CGridCtrl* grid, GridState& s, int col, int row) {
    // The look-ahead is off for this one call and is put back whatever GotoCell answers. Key moves
    // and the right button call the grid directly and keep it.
    int keep = s.visibleRun;
    s.visibleRun = 0;
    int result = grid->GotoCell(col, row);
    s.visibleRun = keep;
    return result;
}

} // namespace

// Deletion by a message the drag loop dispatched leaves that loop without its object. The flag
// lives on the loop's stack, so the loop can still read it.
CGridArea::~CGridArea() {
    if (m_gone)
        *m_gone = true;
}

// The area object can outlive its window, so the window's end has to stop the drag loop as well.
void CGridArea::OnDestroy() {
    if (m_gone)
        *m_gone = true;
    CWnd::OnDestroy();
}

void CGridArea::OnKeyDown(UINT nChar, UINT, UINT) {
    GridState& s = *m_state;
    CGridCell cell;
    m_grid->GetCellWithDefaults(s.currentCol, s.currentRow, cell);
    UINT key = nChar;
    // The type gets the key by reference and may change it. The switch below reads the changed key
    // while `processed` goes only to the hook, so a type stops or redirects a move by rewriting
    // the key, not by its return value.
    int processed = m_grid->GetCellType(cell.GetCellType())->OnKeyDown(key);
    m_grid->OnCellKeyDown(key, processed);
    MoveOrigin origin(s, 1);
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    // The moves take a code: 0 and 1 for one step back or on, 2 and 3 for Page Up and Page Down, 4
    // and 5 for Home and End. Ctrl turns Home and End from columns to rows.
    switch (key) {
    case VK_LEFT:
        m_grid->MoveCurrentCol(0);
        break;
    case VK_RIGHT:
        m_grid->MoveCurrentCol(1);
        break;
    case VK_UP:
        m_grid->MoveCurrentRow(0);
        break;
    case VK_DOWN:
        m_grid->MoveCurrentRow(1);
        break;
    case VK_PRIOR:
        m_grid->MoveCurrentRow(2);
        break;
    case VK_NEXT:
        m_grid->MoveCurrentRow(3);
        break;
    case VK_HOME:
        if (ctrl)
            m_grid->MoveCurrentRow(4);
        else
            m_grid->MoveCurrentCol(4);
        break;
    case VK_END:
        if (ctrl)
            m_grid->MoveCurrentRow(5);
        else
            m_grid->MoveCurrentCol(5);
        break;
    default:
        break;
    }
}

void CGridArea::OnChar(UINT nChar, UINT, UINT) {
    GridState& s = *m_state;
    CGridCell cell;
    m_grid->GetCellWithDefaults(s.currentCol, s.currentRow, cell);
    UINT key = nChar;
    int processed = m_grid->GetCellType(cell.GetCellType())->OnChar(key);
    m_grid->OnCellChar(key, processed);
}

// While the editor is open, Tab and Enter are claimed from a surrounding dialog and other keys get
// the base answer. Otherwise Enter is left to the dialog, and the rest, Tab and the arrows
// included, are asked for here.
UINT CGridArea::OnGetDlgCode() {
    if (m_edit.IsActive()) {
        if (::GetKeyState(VK_TAB) < 0)
            return DLGC_WANTTAB;
        if (::GetKeyState(VK_RETURN) < 0)
            return DLGC_WANTALLKEYS;
        return CWnd::OnGetDlgCode();
    }
    if (::GetKeyState(VK_RETURN) < 0)
        return 0;
    return DLGC_WANTALLKEYS;
}

int CGridArea::OnMouseActivate(CWnd*, UINT, UINT) {
    // MA_ACTIVATE does not discard the mouse message, so the click that brings the focus also
    // reaches the button handlers.
    SetFocus();
    return MA_ACTIVATE;
}

void CGridArea::OnLButtonDown(UINT, CPoint point) {
    GridState& s = *m_state;
    MoveOrigin origin(s, 2);
    int col = -1, row = -1;
    RECT rect{};
    if (m_grid->GetCellFromPoint(point.x, point.y, col, row, &rect) == 0) {
        GotoWithoutLookAhead(m_grid, s, col, row);
        // The move may have scrolled the view, which makes the rectangle from the hit test stale.
        m_grid->GetCellRect(col, row, rect);
        int result = 0;
        // The current cell is compared again because the move may not have ended on the clicked
        // cell. In that case no type hears of the press and the hook gets result 0.
        if (col == s.currentCol && row == s.currentRow) {
            GetCell(col, row);
            CGridCellType* type = m_grid->GetCellType(m_cell.GetCellType());
            result = type->OnLClick(col, row, 1, rect, point);
            // After -2 the type owns the mouse until the release: OnMouseMove hands it the moves
            // and OnLButtonUp its release. CGridButtonType answers this for a press on its button.
            if (result == -2)
                m_mouseOwner = type;
        }
        m_grid->OnCellLClick(col, row, 1, rect, point, result);
    } else {
        m_grid->OnCellLClick(-1, -1, 1, rect, point, 0);
    }
    // From here OnMouseMove treats moves as a drag. The capture brings those moves and the release
    // here even when the pointer has left the window.
    m_buttonDown = 1;
    SetCapture();
}

void CGridArea::GetCell(int col, int row) {
    // The scratch cell is shared by the mouse handlers. Without the reset, values of the cell read
    // before could show through where the new one has none.
    m_cell.Reset();
    m_grid->GetCellWithDefaults(col, row, m_cell);
}

void CGridArea::OnLButtonUp(UINT, CPoint point) {
    GridState& s = *m_state;
    MoveOrigin origin(s, 2);
    int col = -1, row = -1;
    RECT rect{};
    if (m_mouseOwner && s.currentCol >= 0 && s.currentRow >= 0) {
        // The type that took the press (an open drop list, a pressed spin
        // button) gets its release on its own cell: moving to the cell under
        // the pointer would take its cell away, and a choice made in the
        // list afterwards would have nowhere to go.
        col = s.currentCol;
        row = s.currentRow;
        m_grid->GetCellRect(col, row, rect);
        int result = m_mouseOwner->OnLClick(col, row, 0, rect, point);
        m_grid->OnCellLClick(col, row, 0, rect, point, result);
    } else if (m_grid->GetCellFromPoint(point.x, point.y, col, row, &rect) == 0) {
        int left = s.leftCol, top = s.topRow;
        GotoWithoutLookAhead(m_grid, s, col, row);
        // The move scrolled the view, so it is repainted before the cell's new rectangle is read
        // and handed on.
        if (s.leftCol != left || s.topRow != top)
            UpdateView();
        m_grid->GetCellRect(col, row, rect);
        int result = 0;
        if (col == s.currentCol && row == s.currentRow) {
            GetCell(col, row);
            result = m_grid->GetCellType(m_cell.GetCellType())->OnLClick(col, row, 0, rect, point);
        }
        m_grid->OnCellLClick(col, row, 0, rect, point, result);
    } else {
        m_grid->OnCellLClick(-1, -1, 0, rect, point, 0);
    }
    m_buttonDown = 0;
    // The type or the hook may have let another window take the capture, and that one must not
    // lose it. Releasing our own runs OnCaptureChanged at once, which clears the same two members.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_mouseOwner = nullptr;
}

void CGridArea::OnCaptureChanged(CWnd* pWnd) {
    // Another window took the mouse mid-press (a dialog that disabled the
    // frame, another program): its release will not come here, so the press
    // ends now rather than have the button-up pointer drag the current cell.
    if (!pWnd || pWnd->GetSafeHwnd() != m_hWnd) {
        // A null window, as after a plain release, ends the press too. Only this window taking the
        // capture again leaves it running.
        m_buttonDown = 0;
        m_mouseOwner = nullptr;
    }
    CWnd::OnCaptureChanged(pWnd);
}

// A double click does not move the current cell. On any other cell the type is passed over, and
// only the hook hears of it, with result 0.
void CGridArea::OnLButtonDblClk(UINT, CPoint point) {
    GridState& s = *m_state;
    int col = -1, row = -1;
    RECT rect{};
    if (m_grid->GetCellFromPoint(point.x, point.y, col, row, &rect) == 0) {
        m_grid->GetCellRect(col, row, rect);
        int result = 0;
        if (col == s.currentCol && row == s.currentRow) {
            GetCell(col, row);
            result = m_grid->GetCellType(m_cell.GetCellType())->OnDblClick(col, row, rect, point);
        }
        m_grid->OnCellDblClick(col, row, rect, point, result);
    } else {
        m_grid->OnCellDblClick(-1, -1, rect, point, 0);
    }
}

void CGridArea::RightButton(CPoint point, int down) {
    GridState& s = *m_state;
    MoveOrigin origin(s, 2);
    int col = -1, row = -1;
    RECT rect{};
    bool onCell = m_grid->GetCellFromPoint(point.x, point.y, col, row, &rect) == 0;
    if (onCell) {
        m_grid->GotoCell(col, row);
        m_grid->GetCellRect(col, row, rect);
        GetCell(s.currentCol, s.currentRow);
        int result =
            m_grid->GetCellType(m_cell.GetCellType())->OnRClick(col, row, down, rect, point);
        m_grid->OnCellRClick(col, row, down, rect, point, result);
    } else {
        // The hit test may have written to these, and the menu code below must see -1 for a click
        // off the cells.
        col = row = -1;
        m_grid->OnCellRClick(-1, -1, down, rect, point, 0);
    }
    if (down && s.popupMenuOn &&
        m_grid->OnCanOpenPopupMenu(col, row, CGridCtrl::kSectionCells) == 1) {
        // The menu's command arrives later in OnCommand without a position, so the cell it was
        // opened on is kept here.
        m_menuCol = col;
        m_menuRow = row;
        m_grid->TrackPopupMenuAt(this, point);
    }
}

void CGridArea::OnRButtonDown(UINT, CPoint point) {
    RightButton(point, 1);
}

void CGridArea::OnRButtonUp(UINT, CPoint point) {
    RightButton(point, 0);
}

BOOL CGridArea::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A nonzero lParam is a control's window, so this is a notification. The editor sends
    // EN_UPDATE after its text changed but before it is shown, which lets Reformat act ahead of
    // the display. A zero lParam is a menu command.
    if (lParam != 0) {
        if (LOWORD(wParam) == CGridEdit::kChildId && HIWORD(wParam) == EN_UPDATE)
            m_edit.Reformat();
        return TRUE;
    }
    m_grid->OnPopupMenuCommand(m_menuCol, m_menuRow, CGridCtrl::kSectionCells, LOWORD(wParam));
    return TRUE;
}

void CGridArea::OnMouseMove(UINT, CPoint point) {
    GridState& s = *m_state;
    if (s.numRows < 1 || s.numCols < 1)
        return;
    MoveOrigin origin(s, 3);
    int col = -1, row = -1;
    bool onCell = m_grid->GetCellFromPoint(point.x, point.y, col, row) == 0;
    if (!m_buttonDown) {
        if (onCell) {
            GetCell(col, row);
            m_grid->GetCellType(m_cell.GetCellType())->OnMouseMove(point, 0);
        }
        return;
    }
    // The owner gets the moves wherever the pointer is, so a drag that began on a cell's button
    // does not move the current cell.
    if (m_mouseOwner) {
        m_mouseOwner->OnMouseMove(point, 1);
        return;
    }
    if (onCell) {
        GotoWithoutLookAhead(m_grid, s, col, row);
        return;
    }
    DragLoop(point);
}

// Columns count in half default widths, rows in whole default heights. With a width of 60 the unit
// is 30: x = -65 gives -2 steps, x = -20 gives 0. Zero steps, or mode 0, means a move by one cell
// and a pause. Both axes are handled in one pass, so a pointer off a corner scrolls diagonally.
void CGridArea::DragScrollStep(CPoint point) {
    GridState& s = *m_state;
    // Units of at least one pixel, so a tiny default size can not divide
    // by zero.
    int hUnit = std::max(s.defColWidth / 2, 1);
    int vUnit = std::max(s.defRowHeight, 1);
    int mode = s.dragScrollMode;
    int width = s.areaWidth, height = s.areaHeight;
    if (point.x < 0) {
        int steps = point.x / hUnit;
        if (steps < 0 && mode > 0) {
            // Two steps left move 2 columns in mode 1 and 4 in the higher modes. The square loses
            // the sign, so it is subtracted.
            m_grid->GotoCol(mode == 1 ? s.currentCol + steps : s.currentCol - steps * steps);
        } else {
            m_grid->MoveCurrentCol(0);
            ::Sleep(static_cast<DWORD>(s.dragScrollDelay));
        }
    } else if (point.x > width) {
        int steps = (point.x - width) / hUnit;
        if (steps < 1 || mode == 0) {
            m_grid->MoveCurrentCol(1);
            ::Sleep(static_cast<DWORD>(s.dragScrollDelay));
        } else {
            m_grid->GotoCol(mode == 1 ? s.currentCol + steps : s.currentCol + steps * steps);
        }
    }
    if (point.y < 0) {
        int steps = point.y / vUnit;
        if (steps < 0 && mode > 0) {
            // For -2 steps the modes go up 2, 4 or 8 rows. The cube keeps its sign and is
            // therefore added, unlike the square.
            int to = mode == 1   ? s.currentRow + steps
                     : mode == 2 ? s.currentRow - steps * steps
                                 : s.currentRow + steps * steps * steps;
            m_grid->GotoRow(to);
        } else {
            m_grid->MoveCurrentRow(0);
            ::Sleep(static_cast<DWORD>(s.dragScrollDelay));
        }
    } else if (point.y > height) {
        int steps = (point.y - height) / vUnit;
        if (steps < 1 || mode == 0) {
            m_grid->MoveCurrentRow(1);
            ::Sleep(static_cast<DWORD>(s.dragScrollDelay));
        } else {
            int to = mode == 1   ? s.currentRow + steps
                     : mode == 2 ? s.currentRow + steps * steps
                                 : s.currentRow + steps * steps * steps;
            m_grid->GotoRow(to);
        }
    }
}

// Keeps scrolling while the pointer rests outside, when no mouse moves arrive to drive it. Other
// messages are dispatched between the steps, so painting and timers go on.
bool CGridArea::DragLoop(CPoint point) {
    HWND self = m_hWnd;
    bool gone = false;
    bool* outer = m_gone;
    m_gone = &gone;
    for (;;) {
        DragScrollStep(point);
        MSG msg;
        bool stop = false;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // The message is only peeked at and stays queued. After the loop it reaches
            // OnMouseMove, which can start a new loop with the new point, or OnLButtonUp.
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
                stop = true;
                break;
            }
            ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            // The local flag comes first because the area itself may be deleted; no member may be
            // read or restored on this way out.
            if (gone || !::IsWindow(self))
                return false;
        }
        // The capture lost or the button let go while other messages ran
        // (a dialog, a release outside the queue) ends the drag too.
        if (!stop && (::GetCapture() != self || !m_buttonDown || ::GetKeyState(VK_LBUTTON) >= 0))
            stop = true;
        if (stop)
            break;
    }
    // A dispatched message can start another drag loop inside this one, so the outer loop's flag
    // is put back rather than null.
    m_gone = outer;
    return true;
}

int CGridArea::StartEdit(int firstChar) {
    GridState& s = *m_state;
    int col = s.currentCol, row = s.currentRow;
    CGridCell cell;
    m_grid->GetCellWithDefaults(col, row, cell);
    if (cell.GetReadOnly() == 1)
        return 1;
    m_grid->ClearSelection();
    CGridCellType* type = m_grid->GetCellType(cell.GetCellType());
    if (!type || !type->IsEditable())
        return 1;
    // The editor object is reused, and it must give up its old window before Create can attach a
    // new one.
    if (m_edit.m_hWnd)
        m_edit.DestroyWindow();
    RECT rect;
    m_grid->GetCellRect(col, row, rect);
    m_grid->GetBorderInset(rect, cell.GetBorder());
    type->AdjustCellRect(rect);
    DWORD style = WS_CHILD | ES_AUTOHSCROLL;
    // The hook gets pointers to the rectangle, cell and style, so it can change them before the
    // window exists. The style lacks WS_VISIBLE: the editor stays hidden until nothing can refuse
    // it any more.
    m_grid->OnPrepareEditor(col, row, &rect, &cell, &style, 0);
    if (!m_edit.Create(style, rect, this, CGridEdit::kChildId))
        return 1;
    HFONT font = cell.GetFont() ? cell.GetFont() : s.defFont;
    if (font)
        m_edit.SetFont(CFont::FromHandle(font));
    // With the range flag at 1 the upper bound serves as the text length limit: 12.0 allows 12
    // characters.
    if (cell.GetRangeFlag() == 1) {
        double high = 0;
        cell.GetRangeHigh(high);
        m_edit.LimitText(static_cast<int>(high));
    }
    m_edit.SetWindowText(cell.GetText());
    CString mask;
    cell.GetMask(mask);
    m_edit.SetMask(mask);
    // The last refusal comes when the editor already holds its text, font and mask, so the hook
    // can inspect it. Drop then takes the prepared editor back.
    if (!m_grid->OnCanStartEdit(col, row, &m_edit)) {
        m_edit.Drop();
        return 1;
    }
    s.editRow = row;
    s.editCol = col;
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetFocus();
    // The whole text is selected, so the first character sent below replaces it in a standard edit
    // control.
    m_edit.SetSel(0, -1);
    m_edit.SetStoreOnEnd(1);
    if (firstChar > 0)
        m_edit.SendMessage(WM_CHAR, static_cast<WPARAM>(firstChar), 1);
    return 0;
}
