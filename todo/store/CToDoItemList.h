// A business's to-do list.  It owns its items, carries the to-do options of
// the program's INI file (section "Reminders") and, each time the business
// file is saved, exports its open dated items there for the reminders.
//
// The three sort settings (primary key, secondary key, ascending dates) are
// one set for the whole program: every list reads them, and Sort changes
// them for all.
#pragma once

#include "platform/core/CObList.h"
#include "todo/store/CToDoListItem.h"

class CToDoItemList : public CObList {
    DECLARE_SERIAL(CToDoItemList)
public:
    // Sort keys.
    enum : BYTE { SORT_TEXT = 0, SORT_DUE = 1, SORT_DONE = 2 };

    // The program's INI file and the section of the options.
    static constexpr const char* kIniFile = "qor.ini";
    static constexpr const char* kSection = "Reminders";

    // Reads the options from the INI file.
    CToDoItemList();
    ~CToDoItemList() override { RemoveAll(); }

    CToDoListItem* GetAt(POSITION pos) const {
        return static_cast<CToDoListItem*>(CObList::GetAt(pos));
    }
    CToDoListItem* GetItem(int index) const;
    // Deletes every item.
    void RemoveAll();

    // The index of the first item whose text is exactly `text`; FALSE and
    // -1 when there is none.
    BOOL FindItem(LPCTSTR text, int& index) const;
    // The generator's entry: refreshes the link of a generated item of that
    // text (wherever it stands, hidden or not), or appends a new generated
    // item.  1, or 0 when no item could be made.
    int AddItem(LPCTSTR text, LPCTSTR link);

    // Rows: the items from the head up to the first hidden one.
    int GetRowCount() const;
    // Shown items without a done date.
    int GetOpenCount() const;
    // By index; 0 or empty past the end.
    BOOL HasNote(int index) const;
    DWORD GetDueDate(int index) const;
    DWORD GetDoneDate(int index) const;
    CString GetText(int index) const;

    // Sorts by the given primary key with this list's secondary key for it;
    // both become the program's sort keys.  Shown items come first, and open
    // ones before completed ones.
    void Sort(BYTE primary);
    static BYTE GetPrimarySort() { return m_sort.primary; }
    static BYTE GetSecondarySort() { return m_sort.secondary; }
    static BOOL GetAscendingDate() { return m_sort.ascending; }
    static void SetAscendingDate(BOOL ascending) { m_sort.ascending = ascending ? TRUE : FALSE; }
    // Makes `primary` the program's primary key and this list's secondary
    // key for it the program's secondary key, without sorting.
    void SetPrimarySort(BYTE primary) {
        m_sort.primary = primary;
        m_sort.secondary = SecondFor(primary);
    }
    // Negative when a sorts before b, by the program's sort keys.
    static int Compare(const CToDoListItem& a, const CToDoListItem& b);

    BYTE GetItemSecond() const { return m_nItemSecond; }
    BYTE GetDueSecond() const { return m_nDueSecond; }
    BYTE GetDoneSecond() const { return m_nDoneSecond; }
    void SetItemSecond(BYTE key) { SetSecond(m_nItemSecond, SORT_TEXT, key); }
    void SetDueSecond(BYTE key) { SetSecond(m_nDueSecond, SORT_DUE, key); }
    void SetDoneSecond(BYTE key) { SetSecond(m_nDoneSecond, SORT_DONE, key); }

    BOOL GetUseReminders() const { return m_bUseReminders; }
    void SetUseReminders(BOOL use) { m_bUseReminders = use; }
    BYTE GetReminderUnits() const { return m_nReminderUnits; }
    BYTE GetReminderType() const { return m_nReminderType; }
    // Both also move the reminder horizon.
    void SetReminderUnits(BYTE units);
    void SetReminderType(BYTE type);
    DWORD GetReminderDate() const { return m_dwReminderDate; }
    // The horizon counts from today: a list kept while the program runs
    // over midnight, or for another business file opened days later, moves
    // it on before its rows are shown again.
    void UpdateReminderDate();
    BOOL GetDisplayCount() const { return m_bDisplayCount; }
    void SetDisplayCount(BOOL display) { m_bDisplayCount = display; }
    BOOL GetRemoveDoneItems() const { return m_bRemoveDone; }
    void SetRemoveDoneItems(BOOL remove) { m_bRemoveDone = remove; }

    // Reads "Use Reminders" again and returns it.
    BOOL ReadUseReminders();
    // Exports every item with a due date and no done date ("ToDo String<n>",
    // "ToDo Date<n>", "Reminder Total"), then the options.  A line break in
    // a text is exported as a blank.
    void WriteReminders() const;
    void WriteOptions() const;

    // Storing first writes the reminder settings and the export to the INI
    // file; the business file itself holds only the items.
    void Serialize(CArchive& ar) override;

private:
    static CString OneLine(const CString& text);

    struct SortSettings {
        BYTE primary = SORT_TEXT;
        BYTE secondary = 1;
        BOOL ascending = TRUE;
    };
    static SortSettings m_sort;

    void SetSecond(BYTE& member, BYTE primary, BYTE key);
    BYTE SecondFor(BYTE primary) const;

    BOOL m_bUseReminders = 1;
    BYTE m_nReminderUnits = 10;
    BYTE m_nReminderType = 0;
    BOOL m_bDisplayCount = 1;
    BOOL m_bRemoveDone = 0;
    DWORD m_dwReminderDate = 0;
    BYTE m_nItemSecond = 1;
    BYTE m_nDueSecond = 0;
    BYTE m_nDoneSecond = 0;
};
