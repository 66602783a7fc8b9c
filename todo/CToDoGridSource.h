// The to-do grid's rows: one per shown item of the document's list, in list
// order.  Cell looks (fonts, colours, bullets) are kept by row in the
// in-memory store beneath; the texts and dates always come from the items.
#pragma once

#include "todo/grid/CGridMemDataSource.h"

class CToDoItemList;
class CToDoListItem;

class CToDoGridSource : public CGridMemDataSource {
public:
    // The list of the current document, or null when none is open.
    CToDoGridSource();
    explicit CToDoGridSource(CToDoItemList* list) : m_pList(list) {}

    CToDoItemList* GetList() const { return m_pList; }

    int GetNumRows() override;
    // A new item added by the user, the list sorted: 0, or -1 when no item
    // could be made.
    int AppendRow() override;
    // Deletes an item the user added; hides a generated one.
    int DeleteRow(int row) override;
    int GetCell(int col, int row, CGridCell& cell) override;
    bool GetCellText(int col, int row, CString& text) override;
    bool AppendCellText(int col, int row, const CString& fallback, std::string& out) override;
    // A copy reads the rows in order: each item is found from the one
    // before, not by counting from the head of the list again.
    void BeginRowWalk() override;
    void EndRowWalk() override;
    int SetCell(int col, int row, const CGridCell& cell) override;
    int SortByCol(int col) override;

    // Every item, hidden ones too.
    int GetItemCount() const;
    CToDoListItem* GetItem(int row) const;
    // The row of an item, or -1 when it is not shown.
    int GetRowOf(const CToDoListItem* item) const;
    // The item the last AppendRow made, or null.
    CToDoListItem* GetLastAdded() const { return m_pLastAdded; }
    // Takes the row off the list's rows without deleting its item, whoever
    // added it; the list is sorted again.  1 past the rows.
    int HideRow(int row);

    int GetOpenCount() const;
    BOOL IsDone(int row) const;
    BOOL IsUserAdded(int row) const;
    BOOL HasNote(int row) const;
    CString GetNote(int row) const;
    int SetNote(int row, LPCTSTR note);
    CString GetLink(int row) const;
    CString GetText(int row) const;
    DWORD GetDueDate(int row) const;
    DWORD GetDoneDate(int row) const;
    BOOL GetRemoveDone() const;
    BOOL GetDisplayCount() const;
    DWORD GetReminderDate() const;

private:
    CToDoItemList* m_pList = nullptr;
    CToDoListItem* m_pLastAdded = nullptr;
    // While rows are walked: the row found last and its place in the list
    // (row -1: none yet).
    bool m_walking = false;
    mutable int m_walkRow = -1;
    mutable POSITION m_walkPos = nullptr;
};
