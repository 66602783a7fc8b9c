/*
 * Opens a list window over the cell area when the button strip is pressed or a key asks for it,
 * and draws the button. Press and OnKeyDown both lead to OpenList, which always works on the
 * grid's current cell. m_col and m_row tell which cell the list belongs to and are shared with the
 * list box through pointers; -1 means no cell, and -2 makes the next press open nothing.
 */
#include "todo/grid/CGridDropListType.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinStyles.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

namespace {

// Windows gives a font height as negative when it measures characters rather than lines, so the
// sign is dropped: -13 becomes 13. Answers 0 when the font is missing or cannot be read.
int FontHeight(HFONT font) {
    if (!font)
        return 0;
    LOGFONT lf{};
    if (!CFont::FromHandle(font)->GetLogFont(&lf))
        return 0;
    return std::abs(static_cast<int>(lf.lfHeight));
}

} // namespace

CGridDropListType::CGridDropListType() : CGridEndButtonType(kId), m_list(nullptr, &m_col, &m_row) {}

// Closes the window while the list box and the fields it points to still exist.
CGridDropListType::~CGridDropListType() {
    if (m_list.GetSafeHwnd())
        m_list.DestroyWindow();
}

// Text after the last newline is not a choice: "Red", newline, "Blue" gives only Red. Two newlines
// in a row give an empty choice.
std::vector<CString> CGridDropListType::SplitChoices(const CString& choices) {
    std::vector<CString> out;
    int start = 0;
    for (int i = 0; i < choices.GetLength(); ++i) {
        if (choices[i] == '\n') {
            out.push_back(choices.Mid(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

int CGridDropListType::Press(int col, int row, const RECT& rect, POINT point) {
    RECT strip = Strip(rect);
    if (Inside(strip, point)) {
        // A press on the button of the cell whose list is showing closes that list instead of
        // opening it anew.
        bool openHere = m_list.GetSafeHwnd() && m_col == col && m_row == row;
        if (!openHere && m_col != -2) {
            // Kept for OnMouseMove, which is not given the cell's rectangle.
            m_button = strip;
            m_pressed = 1;
            m_col = col;
            m_row = row;
            m_grid->RedrawCell(col, row);
            OpenList();
            return -2;
        }
        m_col = -1;
        m_row = -1;
        if (m_list.GetSafeHwnd())
            m_list.DestroyWindow();
        return 0;
    }
    // A press beside the button uses up the -2 as well, so the next press on the button opens the
    // list.
    if (m_col == -2) {
        m_col = -1;
        m_row = -1;
    }
    return 0;
}

int CGridDropListType::OnLClick(int col, int row, int down, const RECT& rect, POINT point) {
    if (!down) {
        if (m_pressed) {
            m_pressed = 0;
            m_grid->RedrawCell(col, row);
            return -2;
        }
        return 0;
    }
    return Press(col, row, rect, point);
}

// The second of two quick presses arrives as a double click, so on the button it counts as an
// ordinary press.
int CGridDropListType::OnDblClick(int col, int row, const RECT& rect, POINT point) {
    RECT strip = Strip(rect);
    if (!Inside(strip, point))
        return -1;
    return Press(col, row, rect, point);
}

// While a button is held, the drop button follows the pointer in and out of the strip. The cell is
// redrawn only when that state changes.
int CGridDropListType::OnMouseMove(POINT point, UINT held) {
    if (!held)
        return 0;
    int now = Inside(m_button, point) ? 1 : 0;
    if (now != m_pressed) {
        m_pressed = now;
        m_grid->RedrawCell(m_state->currentCol, m_state->currentRow);
    }
    return -1;
}

int CGridDropListType::OnKeyDown(UINT& key) {
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (key == VK_RETURN || (key == VK_DOWN && ctrl)) {
        m_col = m_state->currentCol;
        m_row = m_state->currentRow;
        OpenList();
        // Clearing the key, which is passed by reference, marks it as used up.
        key = 0;
        return -2;
    }
    return -1;
}

int CGridDropListType::OnLostFocus(int col, int row, CGridCell& cell) {
    m_col = -1;
    m_row = -1;
    return CGridCellType::OnLostFocus(col, row, cell);
}

int CGridDropListType::OpenList() {
    if (m_list.GetSafeHwnd() && m_list.IsOpen())
        return 1;
    GridState& s = *m_state;
    int col = s.currentCol, row = s.currentRow;
    m_col = col;
    m_row = row;
    CGridCell cell;
    m_grid->GetCellWithDefaults(col, row, cell);
    std::vector<CString> choices = SplitChoices(cell.GetLabel());
    // The handler receives the list of choices itself before it is counted, so changes made there
    // show in both the height and the contents.
    m_grid->OnCellTypeNotify(kId, col, row, 100, reinterpret_cast<long>(&choices));
    int itemHeight = FontHeight(cell.GetFont());
    if (!itemHeight)
        itemHeight = FontHeight(s.defFont);
    if (!itemHeight)
        itemHeight = 12;
    RECT r;
    m_grid->GetCellRect(col, row, r);
    int shown = std::min(static_cast<int>(choices.size()), kMaxShown);
    // Room for the shown rows, two pixels and one spare row: 20 choices at height 13 give 13 * 15
    // + 2 + 13 = 210.
    int height = itemHeight * shown + 2 + itemHeight;
    int width = r.right - r.left;
    r.left += 10;
    r.top = r.bottom;
    r.right = r.left + width;
    r.bottom = r.top + height;
    // Moves the list up to fit, but not past the top edge. In an area 200 high, a list from 150 to
    // 230 moves up 30, to 120 to 200.
    if (r.bottom > s.areaHeight) {
        int up = std::min<int>(r.bottom - s.areaHeight, r.top);
        r.top -= up;
        r.bottom -= up;
    }
    if (r.right > s.areaWidth) {
        int left = std::min<int>(r.right - s.areaWidth, r.left);
        r.left -= left;
        r.right -= left;
    }
    CGridArea* area = m_grid->GetArea();
    if (!area || !area->GetSafeHwnd())
        return 1;
    if (m_list.GetSafeHwnd())
        m_list.DestroyWindow();
    m_list.SetGrid(m_grid);
    if (!m_list.Create(WS_CHILD | WS_BORDER | WS_VSCROLL, r, area, CGridListBox::kChildId))
        return 1;
    HFONT font = cell.GetFont() ? cell.GetFont() : s.defFont;
    if (font)
        m_list.SetFont(CFont::FromHandle(font));
    // Applied again now that the font, which affects the height of the items, is set.
    m_list.MoveWindow(&r);
    for (const CString& c : choices)
        m_list.AddString(c);
    m_list.ShowWindow(SW_SHOW);
    m_list.SetFocus();
    return 0;
}

int CGridDropListType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    // A parameter of -1 has every bit set and would pass for kButtonOnCurrentOnly, so negative
    // values become 0.
    int param = std::max(cell.GetCellTypeEx(), 0);
    if ((param & kButtonOnCurrentOnly) && !current)
        return CGridCellType::Draw(dc, rect, cell, selected, current);
    RECT strip = Strip(rect);
    // One pressed flag serves all cells of this type, so only the current cell may show the button
    // pressed.
    DrawFace(dc, strip, m_pressed && current);
    CGdiObject* old = BeginGlyphs(dc, strip);
    // Centres the arrow in the strip: a button 17 wide and 19 high puts it 6 across and 8 down.
    DrawArrow(dc, strip.left + (m_buttonWidth - 5) / 2,
              strip.top + (strip.bottom - strip.top - 3) / 2, false);
    if (old)
        dc->SelectObject(old);
    return DrawBeside(dc, rect, cell, selected, current);
}
