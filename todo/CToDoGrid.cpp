/*
 * Shows the to-do items in three columns, text, due date and done date, and keeps rows, headings
 * and sort order in step with edits. SetupFor finds the data source and prepares sorting, cell
 * types and row looks. Cell edits arrive in SetCell, which compares the item before and after,
 * marks the document modified and posts a message when the done date changed; WindowProc hands
 * posted messages to the handlers that sort or restyle. HeadingsAndSort stores an open edit, sorts
 * and goes back to the same item. The text of items the user did not add cannot be edited; a
 * double click follows their link instead.
 */
#include "todo/CToDoGrid.h"

#include <algorithm>

#include "app/core/CQORDataObject.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPLibrary.h"
#include "controls/util/CDate.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/MessageBoxDefs.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridEdit.h"
#include "todo/grid/CGridTopHeading.h"
#include "todo/store/CToDoItemList.h"

CToDoGrid::CToDoGrid() : m_dateType(this), m_textType(this) {}

CToDoGrid::~CToDoGrid() {
    if (m_strikeFont.GetSafeHandle())
        m_strikeFont.DeleteObject();
}

CQORDoc* CToDoGrid::Document() const {
    return IShellHost::CurrentDocument();
}

void CToDoGrid::LoadBitmaps() {
    IShellHost* shell = IShellHost::Get();
    CBMPLibrary* library = shell ? shell->GetSharedBitmaps() : nullptr;
    if (!library)
        return;
    // The background is loaded even when no document is open; the bullets and arrows are loaded
    // only with one.
    library->LoadBitmap("TODO_LST", m_background);
    if (!Document())
        return;
    library->LoadBitmap("TODO_BUL", m_bullet);
    library->LoadBitmap("TODO_BULNOTE", m_bulletNote);
    library->LoadBitmap("TODO_ASC", m_asc);
    library->LoadBitmap("TODO_DESC", m_desc);
    m_textType.SetNarrowBitmap(m_bullet.GetBitmap());
    m_dateType.SetNarrowBitmap(m_bullet.GetBitmap());
}

// Finds the image that holds a bitmap handle among the bullets and arrows. The background is not
// searched, and a null or unknown handle gives null.
CBMPImage* CToDoGrid::ImageOf(HBITMAP bitmap) {
    if (!bitmap)
        return nullptr;
    for (CBMPImage* image : {&m_bullet, &m_bulletNote, &m_asc, &m_desc})
        if (image->GetBitmap() == bitmap)
            return image;
    return nullptr;
}

void CToDoGrid::MarkModified() {
    if (CQORDoc* doc = Document())
        doc->SetModifiedFlag(TRUE);
}

// Posting lets the cell write or edit in progress finish before the handler sorts or restyles
// rows. Without a window nothing is posted.
void CToDoGrid::PostToSelf(UINT message, LPARAM lParam) {
    if (m_hWnd)
        PostMessage(message, 0, lParam);
}

// TRUE moves the focus to the print button, FALSE to the close button. EditNextCell uses this when
// the user steps past the last or before the first cell.
void CToDoGrid::LeaveTo(BOOL print) {
    if (CGridArea* area = GetArea())
        area->Editor().Drop();
    CWnd* target = print ? m_pPrintButton : m_pCloseButton;
    if (target && target->GetSafeHwnd())
        target->SetFocus();
    RedrawCell(GetCurrentCol(), GetCurrentRow());
}

// ------------------------------------------------------------------ set-up

void CToDoGrid::ColumnWidths(int usable, int widths[3]) {
    // Integer division rounds down, so the columns may fall a little short of the width: 333 gives
    // 199, 66 and 66, which is 331.
    widths[0] = usable * 60 / 100;
    widths[1] = usable * 20 / 100;
    widths[2] = usable * 20 / 100;
}

void CToDoGrid::OnSetup() {
    CRect client;
    GetClientRect(&client);
    SetupFor(client.Width() - ::GetSystemMetrics(SM_CXVSCROLL));
}

void CToDoGrid::SetupFor(int usableWidth) {
    LoadBitmaps();
    m_pNavigator = Document() ? Document()->GetNavigator() : nullptr;
    SetUniformRowHeight(0);
    // A source of another type gives null here, and the grid is then set up with no rows.
    m_pSource = dynamic_cast<CToDoGridSource*>(State().Source());
    // SetupRow compares due dates with the reminder date, so the date is refreshed before any row
    // is styled.
    if (CToDoItemList* list = m_pSource ? m_pSource->GetList() : nullptr)
        list->UpdateReminderDate();
    SetNumberCols(3, 0);
    HeadingsAndSort();
    SetNumberRows(m_pSource ? m_pSource->GetNumRows() : 0, 0);
    int widths[3];
    ColumnWidths(usableWidth, widths);
    for (int c = 0; c < 3; ++c)
        SetColWidth(c, widths[c]);
    // An unknown id answers the base type.
    if (GetCellType(CToDoListType::kId) != &m_dateType)
        AddCellType(&m_dateType);
    if (GetCellType(CToDoTextType::kId) != &m_textType)
        AddCellType(&m_textType);
    if (!m_strikeFont.GetSafeHandle()) {
        // The strike-out font copies the font of the first cell, or the grid's default, and
        // changes only the strike-out flag. It is made once and kept for later set-ups.
        CGridCell cell;
        GetCell(0, 0, cell);
        HFONT base = cell.GetFont() ? cell.GetFont() : State().defFont;
        LOGFONT lf = {};
        if (base)
            ::GetObject(base, sizeof lf, &lf);
        else
            lf.lfHeight = -11;
        lf.lfStrikeOut = TRUE;
        m_strikeFont.CreateFontIndirect(&lf);
    }
    // HeadingsAndSort has styled the rows already, but before the column widths and, the first
    // time, the cell types and strike-out font were in place. Row heights depend on the width, so
    // the rows are done again.
    SetupRows(0);
    SetSideHeadingWidth(0);
    UpdateTitle();
    QuickSetText(1, -1, "Date Due");
    QuickSetText(2, -1, "Date Done");
    GetCellWithDefaults(GetCurrentCol(), GetCurrentRow(), State().focusCell);
}

// ------------------------------------------------------------ row looks

int CToDoGrid::MeasureRowHeight(int row) {
    // The text is measured in the width left beside the bullet: a column of 200 with a bullet 16
    // wide wraps at 200 - 16 - 4 = 180. Heights below kMinRowHeight are raised to it, and others
    // get 4 pixels more. The column's width and the cell's font and bitmap must therefore be set
    // before the call.
    CGridCell cell;
    GetCell(0, row, cell);
    const CString& text = cell.GetText();
    int width = 0;
    GetColWidth(0, width);
    int bullet = m_textType.BitmapWidth(cell.GetBitmap(), width, kMinRowHeight);
    RECT r = {0, 0, std::max(1, width - bullet - 4), 0};
    CDC dc;
    // A memory device context measures without needing the grid's window.
    dc.CreateCompatibleDC(nullptr);
    HFONT font = cell.GetFont() ? cell.GetFont() : State().defFont;
    CFont* old = font ? dc.SelectObject(CFont::FromHandle(font)) : nullptr;
    int measured = dc.DrawText(text, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (old)
        dc.SelectObject(old);
    if (measured < kMinRowHeight || text.IsEmpty())
        return kMinRowHeight;
    return measured + 4;
}

void CToDoGrid::SetupRow(int row) {
    if (!m_pSource || row < 0 || row >= GetNumberRows())
        return;
    const BOOL done = m_pSource->IsDone(row);
    const DWORD due = m_pSource->GetDueDate(row);
    // A due date of 0 means none. An item without a done date counts as due soon when its date is
    // on or before the reminder date.
    const BOOL dueSoon =
        due != 0 && m_pSource->GetDoneDate(row) == 0 && due <= m_pSource->GetReminderDate();
    const COLORREF color = dueSoon ? kDueColor : RGB(0, 0, 0);
    HFONT strike = done ? static_cast<HFONT>(m_strikeFont.GetSafeHandle()) : nullptr;
    HBITMAP bullet = m_pSource->HasNote(row) ? NoteBitmap() : BulletBitmap();

    // One cell object serves all three columns, refilled by GetCell each time. The base class's
    // SetCell is called directly, so restyling skips the override's change check and cannot post a
    // done-date message.
    CGridCell cell;
    GetCell(2, row, cell);
    cell.SetCellType(CToDoListType::kId);
    cell.SetAlignment(20);
    cell.SetFont(strike);
    cell.SetBitmap(static_cast<HBITMAP>(nullptr));
    cell.SetRange(0, kDateRange);
    cell.SetRangeFlag(1);
    CGridCtrl::SetCell(2, row, cell);

    GetCell(0, row, cell);
    cell.SetCellType(CToDoTextType::kId);
    cell.SetFont(strike);
    cell.SetTextColor(color);
    cell.SetHTextColor(color);
    cell.SetBitmap(bullet);
    cell.SetCellTypeEx(2);
    cell.SetRange(0, kTextRange);
    cell.SetRangeFlag(1);
    CGridCtrl::SetCell(0, row, cell);
    // MeasureRowHeight reads the stored cell back, so the font and bullet must be in the grid
    // before this call.
    SetRowHeight(row, MeasureRowHeight(row));

    GetCell(1, row, cell);
    cell.SetCellType(CToDoListType::kId);
    cell.SetAlignment(20);
    cell.SetFont(strike);
    cell.SetTextColor(color);
    cell.SetHTextColor(color);
    cell.SetBitmap(static_cast<HBITMAP>(nullptr));
    cell.SetRange(0, kDateRange);
    cell.SetRangeFlag(1);
    CGridCtrl::SetCell(1, row, cell);

    QuickSetBitmap(0, row, CGdiObject::FromHandle(bullet));
}

void CToDoGrid::SetupRows(int from) {
    // Row -1 is the heading, so a negative start is raised to 0.
    for (int r = std::max(from, 0); r < GetNumberRows(); ++r)
        SetupRow(r);
}

void CToDoGrid::UpdateTitle() {
    // The number is that of the open items, as in "To Do Items(3)", but whether it appears depends
    // on the display count.
    CString title = "To Do Items";
    if (m_pSource && m_pSource->GetDisplayCount())
        title.Format("To Do Items(%d)", m_pSource->GetOpenCount());
    QuickSetText(0, -1, title);
}

// ------------------------------------------------------- headings, sort

void CToDoGrid::SetHeadingMarks(int primary) {
    if (primary < 0)
        primary = CToDoItemList::GetPrimarySort();
    for (int c = 0; c < 3; ++c) {
        CGridCell cell;
        GetCell(c, -1, cell);
        cell.SetBorder(c == primary ? kSunkenBorder : kRaisedBorder);
        cell.SetBitmap(static_cast<HBITMAP>(nullptr));
        // Column 0 gets no arrow, since the direction flag applies to the date columns.
        if (c == primary && c != 0)
            cell.SetBitmap(CToDoItemList::GetAscendingDate() ? AscBitmap() : DescBitmap());
        CGridCtrl::SetCell(c, -1, cell);
    }
}

// Sorts by the given column, or by the current primary sort when the key is negative, and then
// rebuilds the rows. The cursor stays on the item it was on, although its row number may change.
void CToDoGrid::HeadingsAndSort(int key) {
    if (key < 0)
        key = CToDoItemList::GetPrimarySort();
    SetHeadingMarks(key);
    if (!m_pSource)
        return;
    // What the user typed into an open editor is stored first, as Enter
    // would store it, and sorts with the rest: a click on a heading takes
    // no focus, so nothing else would store it before the editor closes.
    CGridEdit* editor = GetArea() ? &GetArea()->Editor() : nullptr;
    // An editor without a window holds no typed text and is treated as absent.
    if (editor && !editor->GetSafeHwnd())
        editor = nullptr;
    const BOOL editorVisible = editor && editor->IsWindowVisible();
    if (editorVisible)
        editor->EndEdit();
    // Item and text are noted after EndEdit, so they include what was just typed, and before the
    // sort, which renumbers the rows.
    const CString text = m_pSource->GetText(GetCurrentRow());
    const CToDoListItem* current = m_pSource->GetItem(GetCurrentRow());
    const int col = GetCurrentCol();
    if (editor)
        editor->Drop();
    const int result = m_pSource->SortByCol(key);
    if (result != 0)
        AfxMessageBox(result == -1 ? "Function not available." : "Failure.", MB_OK);
    SetNumberRows(m_pSource->GetNumRows(), 0);
    SetupRows(0);
    // The same item, found by its place in the list first: texts need not
    // be unique.
    int row = m_pSource->GetRowOf(current);
    if (row < 0 && m_pSource->GetList())
        m_pSource->GetList()->FindItem(text, row);
    // If the item no longer has a row, the cursor is not moved.
    if (row >= 0 && row < GetNumberRows())
        GotoCell(col, row);
    RedrawAll();
    // The editor was dropped before the sort, so it is opened again only if the user was editing.
    if (editorVisible)
        UpdateCurrentCell();
}

void CToDoGrid::OnColHeadingLClick(int col, int down) {
    // Acts on the release of the button, and only for the three real columns.
    if (down || col < 0 || col > 2)
        return;
    // Only a second click on the same date column turns the direction round. Sorted ascending by
    // column 1, a click on 2 sorts by 2, still ascending, and another click on 2 makes it
    // descending. The text column never flips it.
    if (col != 0 && col == CToDoItemList::GetPrimarySort())
        CToDoItemList::SetAscendingDate(!CToDoItemList::GetAscendingDate());
    HeadingsAndSort(col);
}

void CToDoGrid::ApplyOptions() {
    CToDoItemList* list = m_pSource ? m_pSource->GetList() : nullptr;
    if (!list)
        return;
    // Only the shown flags of the items are set here: done items are hidden when the option is on,
    // and all others are shown. The rows are not rebuilt by this method.
    const BOOL remove = list->GetRemoveDoneItems();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        CToDoListItem* item = list->GetAt(pos);
        list->GetNext(pos);
        item->SetShown(item->IsDone() ? !remove : TRUE);
    }
}

// ------------------------------------------------------- view commands

void CToDoGrid::CompleteCurrentRow() {
    char today[81] = {};
    CDate::Format(CDate(), today, sizeof today, CDate::STYLE_SHORT_YYYY);
    // Writing the date is enough: SetCell notices the change and posts WM_TODO_DONE_CHANGED, and
    // OnDoneDateChanged then hides or sorts the item.
    QuickSetText(2, GetCurrentRow(), today);
}

void CToDoGrid::UnCompleteCurrentRow() {
    const int row = GetCurrentRow();
    // The row is restyled at once, so the strike-out goes without waiting for the posted message.
    QuickSetText(2, row, "");
    SetupRow(row);
    RedrawRow(row);
}

CString CToDoGrid::GetCurrentNote() const {
    return m_pSource ? m_pSource->GetNote(GetCurrentRow()) : CString();
}

void CToDoGrid::SetCurrentNote(LPCTSTR note) {
    if (!m_pSource)
        return;
    const int row = GetCurrentRow();
    m_pSource->SetNote(row, note);
    // The bullet is chosen after the note is stored, since an emptied note must bring the plain
    // one back.
    QuickSetBitmap(0, row,
                   CGdiObject::FromHandle(m_pSource->HasNote(row) ? NoteBitmap() : BulletBitmap()));
    RedrawCell(0, row);
}

CString CToDoGrid::GetCurrentText() const {
    return m_pSource ? m_pSource->GetText(GetCurrentRow()) : CString();
}

void CToDoGrid::FollowCurrentLink() {
    FollowLink(GetCurrentRow());
}

void CToDoGrid::FollowLink(int row) {
    if (!m_pSource || !m_pSource->GetItem(row))
        return;
    const CString link = m_pSource->GetLink(row);
    if (CQORDoc* doc = Document()) {
        // The scroll position and current row are kept in the document before the view is left.
        // RestoreRowPosition takes the same two numbers.
        const DWORD top = static_cast<DWORD>(GetTopRow());
        const DWORD current = static_cast<DWORD>(GetCurrentRow());
        doc->GetDataObject()->SetValue("TODO TOP_ROW", &top, 4);
        doc->GetDataObject()->SetValue("TODO CUR_ROW", &current, 4);
        // A task written without a page leaves nowhere to go: say so, as
        // the button and the double click would otherwise do nothing.
        if (!link.IsEmpty())
            doc->GetNavigator()->Navigate(nullptr, link);
        else
            AfxMessageBox("This to-do item has no page to open.", MB_ICONINFORMATION | MB_OK);
    }
}

void CToDoGrid::RestoreRowPosition(int topRow, int currentRow) {
    SetTopRow(topRow);
    GotoCell(0, currentRow);
}

void CToDoGrid::StoreEdit() {
    CGridEdit* editor = GetArea() ? &GetArea()->Editor() : nullptr;
    if (!editor || !editor->GetSafeHwnd())
        return;
    // EndEdit stores the typed text and must come before Drop closes the editor.
    editor->EndEdit();
    editor->Drop();
}

// ------------------------------------------------ done date, row edited

int CToDoGrid::OnDoneDateChanged(int row) {
    if (!m_pSource || !m_pSource->GetItem(row))
        return 0;
    if (m_pSource->GetRemoveDone()) {
        if (!m_pSource->IsDone(row))
            return 1;
        if (CGridArea* area = GetArea()) {
            // The focus goes back to the grid before the sort drops the editor that holds it.
            if (area->Editor().GetSafeHwnd() && ::GetFocus() == area->Editor().GetSafeHwnd())
                SetFocus();
        }
        // A completed item leaves the rows but stays in the list, whoever
        // added it: switching the option off brings it back with its note.
        if (m_pSource->HideRow(row) != 0)
            return 0;
        HeadingsAndSort();
        SetupRows(row);
        UpdateTitle();
        return 1;
    }
    HeadingsAndSort();
    // The sort may have moved the item, so the row number passed in may now belong to another one;
    // the current row is used instead.
    SetupRow(GetCurrentRow());
    RedrawRow(GetCurrentRow());
    // A date typed or pasted into the cell reaches no view command that
    // would count the open items again.
    UpdateTitle();
    return 1;
}

void CToDoGrid::OnRowEdited(int row) {
    SetupRow(row);
    RedrawRow(row);
}

// ------------------------------------------------------ working operations

int CToDoGrid::MoveToCell(int col, int row, int firstChar) {
    return CGridCtrl::MoveToCell(col, row, firstChar);
}

int CToDoGrid::UpdateCurrentCell() {
    // For the text of an item the user did not add, 1 is returned without opening an editor.
    if (GetCurrentCol() == 0 && m_pSource && m_pSource->GetItem(GetCurrentRow()) &&
        !m_pSource->IsUserAdded(GetCurrentRow()))
        return 1;
    return CGridCtrl::UpdateCurrentCell();
}

int CToDoGrid::EditNextCell(int dc, int dr) {
    int col = State().editCol + dc;
    int row = State().editRow + dr;
    const int rows = GetNumberRows();
    // With 3 columns and 5 rows, Tab from column 2 of row 4 gives column 3, past the end, and the
    // focus leaves for the print button. Stepping left from the first cell leaves for the close
    // button.
    if (col >= GetNumberCols() && row >= rows - 1) {
        LeaveTo(TRUE);
        return 1;
    }
    if (col < 0 && row == 0) {
        LeaveTo(FALSE);
        return 1;
    }
    return CGridCtrl::EditNextCell(dc, dr);
}

int CToDoGrid::AppendRow() {
    const int result = CGridCtrl::AppendRow();
    SetupRows(0);
    RedrawAll();
    return result;
}

int CToDoGrid::DeleteRow(int row) {
    const int result = CGridCtrl::DeleteRow(row);
    // Deleting shifts the rows below, so all of them are styled again.
    SetupRows(0);
    return result;
}

int CToDoGrid::SetCell(int col, int row, const CGridCell& cell) {
    // The old values are copied out first, because the base call may change this same item. Rows
    // without an item have nothing to compare.
    const CToDoListItem* item = m_pSource ? m_pSource->GetItem(row) : nullptr;
    const CString text = item ? item->GetText() : CString();
    const DWORD due = item ? item->GetDueDate() : 0;
    const DWORD done = item ? item->GetDoneDate() : 0;
    const int result = CGridCtrl::SetCell(col, row, cell);
    if (!item)
        return result;
    // The editor, a paste and the buttons all end here: whatever changed an
    // item's text or dates is a change the business file must be saved for.
    if (item->GetText() != text || item->GetDueDate() != due || item->GetDoneDate() != done)
        MarkModified();
    // Handling this may sort or hide rows, which would pull the row from under the caller, so it
    // waits in the message queue.
    if (col == 2 && item->GetDoneDate() != done)
        PostToSelf(WM_TODO_DONE_CHANGED, row);
    return result;
}

// ----------------------------------------------------------------- hooks

CRect CToDoGrid::MarkerRect(int row, BOOL clip) const {
    RECT cell = {};
    const_cast<CToDoGrid*>(this)->GetCellRect(0, row, cell);
    CRect rect(cell);
    // GetCellRect leaves out the headings, so their sizes are added before converting to screen
    // coordinates.
    rect.OffsetRect(GetSideHeadingWidth(), GetTopHeadingHeight());
    if (clip && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        // A row wholly below the visible area gives an empty rectangle when clipping is asked for.
        if (rect.top >= client.bottom)
            return CRect(0, 0, 0, 0);
    }
    if (m_hWnd)
        ClientToScreen(&rect);
    return rect;
}

void CToDoGrid::SendMarker(const CRect& rect) {
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    // The message carries the address of the caller's rectangle, so it must be sent, not posted:
    // the rectangle may be gone once this method returns.
    if (parent)
        parent->SendMessage(WM_TODO_MARKER, 0, reinterpret_cast<LPARAM>(&rect));
}

void CToDoGrid::TellNavigator() {
    if (m_pNavigator)
        m_pNavigator->BuildToDoUrl(GetTopRow(), GetCurrentRow());
}

void CToDoGrid::OnCurrentRowChanged(int, int newRow) {
    SendMarker(MarkerRect(newRow, FALSE));
    TellNavigator();
}

void CToDoGrid::OnTopRowChanged(int, int newTop) {
    // A current row scrolled off above the top sends an empty rectangle: with the top at 5 and the
    // cursor on 3 there is no place for the marker.
    if (newTop <= GetCurrentRow())
        SendMarker(MarkerRect(GetCurrentRow(), TRUE));
    else
        SendMarker(CRect(0, 0, 0, 0));
}

void CToDoGrid::OnCellDblClick(int col, int row, const RECT&, POINT, int) {
    if (row < 0)
        return;
    if (col == 0 && m_pSource && m_pSource->GetItem(row) && !m_pSource->IsUserAdded(row))
        FollowLink(row);
    else
        UpdateCurrentCell();
}

void CToDoGrid::OnCellChar(UINT& key, int) {
    // Control characters and Delete are no text and change nothing.
    if (key < 32 || key == 127)
        return;
    if (GetCurrentCol() == 0 && m_pSource && !m_pSource->IsUserAdded(GetCurrentRow()))
        return;
    MoveCurrentBy(static_cast<int>(key));
    MarkModified();
}

int CToDoGrid::OnCanStartEdit(int col, int row, CGridEdit*) {
    // The text of a generated item is its key for the generator: MoveToCell
    // comes here without UpdateCurrentCell's check.
    if (col == 0 && m_pSource && m_pSource->GetItem(row) && !m_pSource->IsUserAdded(row))
        return 0;
    m_nEditing = 1;
    return 1;
}

int CToDoGrid::OnEditFinished(int col, int row, CGridEdit*) {
    m_nEditing = 0;
    // Column 2 is left out because SetCell already posts its own message when the done date
    // changes.
    if (col == 0 || col == 1)
        PostToSelf(WM_TODO_ROW_EDITED, row);
    return 1;
}

int CToDoGrid::OnCanEditNextCell(int, int, int& nextCol, int& nextRow) {
    // Stepping onto the text of an item the user did not add moves the cursor there, but 0 keeps
    // the editor from opening.
    if (nextCol != 0 || (m_pSource && m_pSource->IsUserAdded(nextRow)))
        return 1;
    GotoCell(0, nextRow);
    return 0;
}

// --------------------------------------------------------------- messages

LRESULT CToDoGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TODO_DONE_CHANGED:
        return OnDoneDateChanged(static_cast<int>(lParam));
    case WM_TODO_ROW_EDITED:
        OnRowEdited(static_cast<int>(lParam));
        return 0;
    case WM_TODO_ROW_CHANGED:
        OnCurrentRowChanged(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_GETDLGCODE:
        // Asking for Tab keeps a dialog from using it to move between controls, so the grid can
        // step through its cells.
        return CGridCtrl::WindowProc(message, wParam, lParam) | DLGC_WANTTAB;
    // A transparent text background and a hollow brush keep the edit control from filling its area
    // with a solid colour.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORMSGBOX: {
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetStockObject(HOLLOW_BRUSH));
    }
    case WM_KILLFOCUS: {
        // The base class handles the loss of focus first, so the redraw shows the cell without it.
        const LRESULT result = CGridCtrl::WindowProc(message, wParam, lParam);
        RedrawCell(GetCurrentCol(), GetCurrentRow());
        return result;
    }
    default:
        return CGridCtrl::WindowProc(message, wParam, lParam);
    }
}

void CToDoGrid::OnPaint() {
    // The paint context is made before the early return because it validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_background.IsEmpty())
        return;
    CRect client;
    GetClientRect(&client);
    m_background.Draw(&dc, 0, 0, client.Width(), client.Height(), 0, 0, TRUE);
}
