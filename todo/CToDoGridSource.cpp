/*
 * Presents the items of a to-do list as grid rows: texts and dates are read from and written to
 * the items, while the in-memory base class keeps the other properties of a cell. Row lookups go
 * through GetItem, which gives null when there is no list or the row is out of range, and the
 * callers then answer with a fallback value. Adding or hiding an item sorts the list again, so a
 * row number held from before may then mean another item. Between BeginRowWalk and EndRowWalk the
 * lookup remembers its place in the list.
 */
#include "todo/CToDoGridSource.h"

#include <new>

#include "app/core/CQORDataObject.h"
#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "todo/store/CToDoItemList.h"

CToDoGridSource::CToDoGridSource() {
    if (IShellHost* shell = IShellHost::Get()) {
        if (CQORDoc* doc = shell->GetCurrentDocument())
            m_pList = doc->GetDataObject()->GetToDoList();
    }
}

int CToDoGridSource::GetNumRows() {
    return m_pList ? m_pList->GetRowCount() : 0;
}

int CToDoGridSource::AppendRow() {
    if (!m_pList)
        return -1;
    // The nothrow form gives null instead of throwing, so both ways of running out of memory, here
    // and in AddTail, end in -1.
    auto* item = new (std::nothrow) CToDoListItem;
    if (!item)
        return -1;
    item->SetUserAdded(TRUE);
    try {
        m_pList->AddTail(item);
    } catch (const std::bad_alloc&) {
        // AddTail failed, so the list never took the item and it must be freed here.
        delete item;
        return -1;
    }
    // Kept as a pointer, not a row: the sort below may move the item anywhere, and GetRowOf finds
    // it afterwards.
    m_pLastAdded = item;
    m_pList->Sort(CToDoItemList::GetPrimarySort());
    return 0;
}

int CToDoGridSource::DeleteRow(int row) {
    CToDoListItem* item = GetItem(row);
    if (!item)
        return 1;
    // Generated items stay in the list and are only marked as not shown; the result is then that
    // of HideRow.
    if (!item->IsUserAdded())
        return HideRow(row);
    m_pList->RemoveAt(m_pList->FindIndex(row));
    // Dropped before the delete, or GetLastAdded would hand out a dangling pointer. No sort is
    // needed, since removing an item leaves the order of the others as it was.
    if (m_pLastAdded == item)
        m_pLastAdded = nullptr;
    delete item;
    return 0;
}

int CToDoGridSource::HideRow(int row) {
    CToDoListItem* item = GetItem(row);
    if (!item)
        return 1;
    item->SetShown(FALSE);
    m_pList->Sort(CToDoItemList::GetPrimarySort());
    return 0;
}

int CToDoGridSource::GetCell(int col, int row, CGridCell& cell) {
    // The base fills in the looks first; the text is then replaced by the item's own, so the item
    // wins over any text in the store.
    CGridMemDataSource::GetCell(col, row, cell);
    const CToDoListItem* item = GetItem(row);
    if (!item)
        return 1;
    switch (col) {
    case 0:
        cell.SetText(item->GetText());
        break;
    case 1:
        cell.SetText(item->GetDueDateText());
        break;
    case 2:
        cell.SetText(item->GetDoneDateText());
        break;
    default:
        break;
    }
    return 0;
}

bool CToDoGridSource::AppendCellText(int col, int row, const CString& fallback, std::string& out) {
    // Columns outside 0 to 2 are treated like a missing item and left to the base class, so the
    // default case below can only be column 2.
    const CToDoListItem* item = col >= 0 && col <= 2 ? GetItem(row) : nullptr;
    if (!item)
        return CGridMemDataSource::AppendCellText(col, row, fallback, out);
    switch (col) {
    case 0:
        out += item->GetText().str();
        break;
    case 1:
        out += item->GetDueDateText().str();
        break;
    default:
        out += item->GetDoneDateText().str();
        break;
    }
    return true;
}

void CToDoGridSource::BeginRowWalk() {
    m_walking = true;
    // Row -1 makes the next GetItem look its position up afresh, whatever m_walkPos still holds.
    m_walkRow = -1;
}

void CToDoGridSource::EndRowWalk() {
    m_walking = false;
    m_walkRow = -1;
    m_walkPos = nullptr;
}

bool CToDoGridSource::GetCellText(int col, int row, CString& text) {
    // The base text stands when the row has no item or the column is not one of the three; the
    // result is true either way.
    CGridMemDataSource::GetCellText(col, row, text);
    const CToDoListItem* item = GetItem(row);
    if (!item)
        return true;
    switch (col) {
    case 0:
        text = item->GetText();
        break;
    case 1:
        text = item->GetDueDateText();
        break;
    case 2:
        text = item->GetDoneDateText();
        break;
    default:
        break;
    }
    return true;
}

int CToDoGridSource::SetCell(int col, int row, const CGridCell& cell) {
    // The cell goes into the base store even when the row has no item and 1 is returned.
    CGridMemDataSource::SetCell(col, row, cell);
    CToDoListItem* item = GetItem(row);
    if (!item)
        return 1;
    switch (col) {
    case 0:
        item->SetText(cell.GetText());
        break;
    case 1:
        item->SetDueDate(cell.GetText());
        break;
    case 2:
        item->SetDoneDate(cell.GetText());
        break;
    default:
        break;
    }
    return 0;
}

int CToDoGridSource::SortByCol(int col) {
    if (!m_pList)
        return 1;
    m_pList->Sort(static_cast<BYTE>(col));
    return 0;
}

int CToDoGridSource::GetItemCount() const {
    return m_pList ? static_cast<int>(m_pList->GetCount()) : 0;
}

CToDoListItem* CToDoGridSource::GetItem(int row) const {
    // The limit counts hidden items too, so a row at or past GetNumRows can still yield an item.
    if (!m_pList || row < 0 || row >= GetItemCount())
        return nullptr;
    if (!m_walking)
        return m_pList->GetItem(row);
    // The first lookup of a walk, or a step backwards, counts from the head again; going on is
    // cheaper. After row 3, asking for row 5 takes two GetNext steps, and asking for row 5 again
    // takes none, so the three cells of a row share one search. The list must not change during a
    // walk, because m_walkPos would no longer match m_walkRow.
    if (m_walkRow < 0 || row < m_walkRow) {
        m_walkPos = m_pList->FindIndex(row);
        m_walkRow = row;
    }
    for (; m_walkRow < row; ++m_walkRow)
        m_pList->GetNext(m_walkPos);
    return m_pList->GetAt(m_walkPos);
}

// Compares pointers and never looks into the given item, so one that is no longer in the list just
// gives -1.
int CToDoGridSource::GetRowOf(const CToDoListItem* item) const {
    if (!m_pList || !item)
        return -1;
    int index = 0;
    for (POSITION pos = m_pList->GetHeadPosition(); pos != nullptr; ++index) {
        const CToDoListItem* at = m_pList->GetAt(pos);
        m_pList->GetNext(pos);
        if (at == item)
            return at->IsShown() ? index : -1;
    }
    return -1;
}

int CToDoGridSource::GetOpenCount() const {
    return m_pList ? m_pList->GetOpenCount() : 0;
}

BOOL CToDoGridSource::IsDone(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item && item->IsDone();
}

BOOL CToDoGridSource::IsUserAdded(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item && item->IsUserAdded();
}

BOOL CToDoGridSource::HasNote(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item && item->HasNote();
}

CString CToDoGridSource::GetNote(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item ? item->GetNote() : CString();
}

int CToDoGridSource::SetNote(int row, LPCTSTR note) {
    CToDoListItem* item = GetItem(row);
    if (!item)
        return 1;
    item->SetNote(note);
    return 0;
}

CString CToDoGridSource::GetLink(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item ? item->GetLink() : CString();
}

CString CToDoGridSource::GetText(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item ? item->GetText() : CString();
}

DWORD CToDoGridSource::GetDueDate(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item ? item->GetDueDate() : 0;
}

DWORD CToDoGridSource::GetDoneDate(int row) const {
    const CToDoListItem* item = GetItem(row);
    return item ? item->GetDoneDate() : 0;
}

BOOL CToDoGridSource::GetRemoveDone() const {
    return m_pList && m_pList->GetRemoveDoneItems();
}

BOOL CToDoGridSource::GetDisplayCount() const {
    return m_pList && m_pList->GetDisplayCount();
}

DWORD CToDoGridSource::GetReminderDate() const {
    return m_pList ? m_pList->GetReminderDate() : 0;
}
