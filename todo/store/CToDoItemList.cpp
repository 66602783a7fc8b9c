/*
 * Keeps a list of owned to-do items in a CObList and moves its options between memory and the INI
 * file. The constructor loads the options and derives the reminder horizon; the sort keys go into
 * the static m_sort, so creating a list also resets the keys that other lists sort by. Sort
 * rebuilds the node order from Compare, and GetRowCount leans on that order because it stops at
 * the first hidden item. Storing writes settings and reminders before the items, while loading
 * reads items alone and adds each at the tail.
 */
#include "todo/store/CToDoItemList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/core/CArchive.h"
#include "platform/core/OwnedObjectReader.h"
#include "platform/core/Profile.h"
#include "platform/core/ProfileBatch.h"
#include "todo/store/ReminderDate.h"

IMPLEMENT_SERIAL(CToDoItemList, CObList, 0)

CToDoItemList::SortSettings CToDoItemList::m_sort;

namespace {

int ReadOption(const char* key, int defaultValue) {
    return static_cast<int>(
        GetPrivateProfileInt(CToDoItemList::kSection, key, defaultValue, CToDoItemList::kIniFile));
}

void WriteOption(const char* key, long value) {
    CString text;
    text.Format("%ld", value);
    WritePrivateProfileString(CToDoItemList::kSection, key, text, CToDoItemList::kIniFile);
}

// Reduces a comparison result of any size to -1, 0 or 1: for 17 it gives 1 - 0 = 1, for -3 it
// gives 0 - 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Compares instead of subtracting because DWORD is unsigned: 0 - 5 would wrap to a huge positive
// number. Day 0, meaning no date, therefore sorts before every real day when dates ascend.
int CompareDays(DWORD a, DWORD b) {
    return (a > b) - (a < b);
}

} // namespace

CToDoItemList::CToDoItemList() : CObList(10) {
    m_bUseReminders = ReadOption("Use Reminders", 1);
    // The byte options keep the low eight bits of the number read, so an entry of 266 becomes 10.
    m_nReminderUnits = static_cast<BYTE>(ReadOption("Reminder Units", 10));
    m_nReminderType = static_cast<BYTE>(ReadOption("Reminder Type", 0));
    m_sort.ascending = ReadOption("Ascending Date", 1) != 0;
    m_bDisplayCount = ReadOption("Display ToDo", 1);
    m_sort.primary = static_cast<BYTE>(ReadOption("Primary Sort", 0));
    m_sort.secondary = static_cast<BYTE>(ReadOption("Secondary Sort", 1));
    m_nItemSecond = static_cast<BYTE>(ReadOption("Item Second", 1));
    m_nDueSecond = static_cast<BYTE>(ReadOption("Due Second", 0));
    m_nDoneSecond = static_cast<BYTE>(ReadOption("Done Second", 0));
    m_bRemoveDone = ReadOption("Remove Done Items", 0);
    // Has to follow the reads of units and type, since the horizon is computed from those two
    // members.
    UpdateReminderDate();
}

// Walks to the index through the nodes and gives null when there is no such position. The getters
// by index below build their empty results on that null.
CToDoListItem* CToDoItemList::GetItem(int index) const {
    POSITION pos = FindIndex(index);
    return pos ? GetAt(pos) : nullptr;
}

void CToDoItemList::RemoveAll() {
    // The base class frees only its nodes, so the items go first. GetNext moves pos on before the
    // item it returned is deleted, which keeps the walk valid.
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        delete GetNext(pos);
    CObList::RemoveAll();
}

BOOL CToDoItemList::FindItem(LPCTSTR text, int& index) const {
    index = 0;
    // The index grows only after a mismatch, so on a match it still is the position of the item
    // just compared.
    for (POSITION pos = GetHeadPosition(); pos != nullptr; ++index) {
        if (static_cast<CToDoListItem*>(GetNext(pos))->GetText().Compare(text) == 0)
            return TRUE;
    }
    index = -1;
    return FALSE;
}

int CToDoItemList::AddItem(LPCTSTR text, LPCTSTR link) {
    // The generator's own item of that text, also when an item the user
    // added with the same text stands before it: stopping at the user's
    // item would add one more copy every time the list is opened.
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        auto* existing = static_cast<CToDoListItem*>(GetNext(pos));
        // A match needs the generator's mark and the same text, case included. Only the link then
        // really changes: dates, note, done and shown state stay, so an item hidden earlier is not
        // brought back.
        if (!existing->IsUserAdded() && existing->GetText().Compare(text) == 0) {
            existing->SetText(text);
            existing->SetLink(link);
            return 1;
        }
    }
    CToDoListItem* item = new (std::nothrow) CToDoListItem;
    if (item == nullptr)
        return 0;
    item->SetText(text);
    item->SetLink(link);
    item->SetUserAdded(FALSE);
    // Until AddTail succeeds the list does not own the item. If no node can be allocated, the item
    // has to be deleted here or it would leak.
    try {
        AddTail(item);
    } catch (const std::bad_alloc&) {
        delete item;
        return 0;
    }
    return 1;
}

// Counts correctly only while shown items stand first, as Sort leaves them: shown, hidden, shown
// gives 1, not 2.
int CToDoItemList::GetRowCount() const {
    int rows = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr; ++rows) {
        if (!static_cast<CToDoListItem*>(GetNext(pos))->IsShown())
            break;
    }
    return rows;
}

// Unlike GetRowCount this looks at the whole list, so the result does not depend on the order.
int CToDoItemList::GetOpenCount() const {
    int open = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<CToDoListItem*>(GetNext(pos));
        if (item->IsShown() && item->GetDoneDate() == 0)
            ++open;
    }
    return open;
}

BOOL CToDoItemList::HasNote(int index) const {
    const CToDoListItem* item = GetItem(index);
    return item ? item->HasNote() : FALSE;
}

DWORD CToDoItemList::GetDueDate(int index) const {
    const CToDoListItem* item = GetItem(index);
    return item ? item->GetDueDate() : 0;
}

DWORD CToDoItemList::GetDoneDate(int index) const {
    const CToDoListItem* item = GetItem(index);
    return item ? item->GetDoneDate() : 0;
}

CString CToDoItemList::GetText(int index) const {
    const CToDoListItem* item = GetItem(index);
    return item ? item->GetText() : CString();
}

BYTE CToDoItemList::SecondFor(BYTE primary) const {
    switch (primary) {
    case SORT_TEXT:
        return m_nItemSecond;
    case SORT_DUE:
        return m_nDueSecond;
    case SORT_DONE:
        return m_nDoneSecond;
    // A primary key outside the three known ones leaves the program's secondary key as it is.
    default:
        return m_sort.secondary;
    }
}

// The member and the primary key must belong together. The program's secondary key follows only
// while that primary is in force; otherwise the new key waits until the primary is chosen.
void CToDoItemList::SetSecond(BYTE& member, BYTE primary, BYTE key) {
    member = key;
    if (m_sort.primary == primary)
        m_sort.secondary = key;
}

int CToDoItemList::Compare(const CToDoListItem& a, const CToDoListItem& b) {
    // Hidden items go last; among themselves their order does not matter,
    // and calling them equal keeps the order a consistent one.
    if (!a.IsShown() || !b.IsShown())
        return a.IsShown() ? -1 : (b.IsShown() ? 1 : 0);
    // Decided before any sort key and without the direction, so completed items stay below open
    // ones in descending order too.
    if (a.IsDone() != b.IsDone())
        return a.IsDone() ? 1 : -1;
    // Applied to date comparisons only; texts run upward whatever the setting.
    const int direction = m_sort.ascending ? 1 : -1;
    switch (m_sort.primary) {
    case SORT_TEXT: {
        // Case is ignored here, so "a" and "A" tie and go on to the dates.
        const int byText = Sign(a.GetText().CompareNoCase(b.GetText()));
        if (byText != 0)
            return byText;
        // Under the text key, secondary 1 means the due date and every other value the done date.
        const int byDate = m_sort.secondary == 1 ? CompareDays(a.GetDueDate(), b.GetDueDate())
                                                 : CompareDays(a.GetDoneDate(), b.GetDoneDate());
        return byDate * direction;
    }
    case SORT_DUE:
    case SORT_DONE: {
        const bool due = m_sort.primary == SORT_DUE;
        const int byDate = due ? CompareDays(a.GetDueDate(), b.GetDueDate())
                               : CompareDays(a.GetDoneDate(), b.GetDoneDate());
        if (byDate != 0)
            return byDate * direction;
        // Under a date key, secondary 0 means the text, this time with case: "B" comes before "a".
        // Every other value means the other one of the two dates.
        if (m_sort.secondary == 0)
            return Sign(a.GetText().Compare(b.GetText()));
        const int byOther = due ? CompareDays(a.GetDoneDate(), b.GetDoneDate())
                                : CompareDays(a.GetDueDate(), b.GetDueDate());
        return byOther * direction;
    }
    default:
        // With an unknown primary key, items of the same state tie, and the stable sort leaves
        // them as they stand.
        return 0;
    }
}

void CToDoItemList::Sort(BYTE primary) {
    // Both keys must be set before sorting, because Compare reads them from m_sort and not from
    // arguments.
    m_sort.primary = primary;
    m_sort.secondary = SecondFor(primary);
    std::vector<CToDoListItem*> items;
    items.reserve(static_cast<size_t>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        items.push_back(static_cast<CToDoListItem*>(GetNext(pos)));
    // A stable sort, so items that Compare calls equal keep their previous order from one sort to
    // the next.
    std::stable_sort(
        items.begin(), items.end(),
        [](const CToDoListItem* a, const CToDoListItem* b) { return Compare(*a, *b) < 0; });
    // The base version drops the nodes and spares the items. This class's own RemoveAll would
    // delete the very items that are put back next.
    CObList::RemoveAll();
    for (CToDoListItem* item : items)
        AddTail(item);
}

void CToDoItemList::SetReminderUnits(BYTE units) {
    m_nReminderUnits = units;
    UpdateReminderDate();
}

void CToDoItemList::UpdateReminderDate() {
    m_dwReminderDate = CalcReminderDate(m_nReminderType, m_nReminderUnits);
}

void CToDoItemList::SetReminderType(BYTE type) {
    m_nReminderType = type;
    UpdateReminderDate();
}

BOOL CToDoItemList::ReadUseReminders() {
    m_bUseReminders = ReadOption("Use Reminders", 1);
    return m_bUseReminders;
}

// An INI value is one line: each line break of a text becomes a blank, as
// the reminders show it, so the entry is written and read back whole.
CString CToDoItemList::OneLine(const CString& text) {
    std::string line;
    const std::string& bytes = text.str();
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The carriage return of a pair is dropped and its line feed gives the single blank:
        // "a\r\nb" becomes "a b", while "a\n\nb" gets two blanks.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        line += bytes[i] == '\r' || bytes[i] == '\n' ? ' ' : bytes[i];
    }
    return CString(std::move(line));
}

void CToDoItemList::WriteReminders() const {
    // Every reminder and option goes to the file in one write.
    platform::ProfileBatch batch;
    // Counts exported items, not list positions, so the numbered keys have no gaps: if the second
    // of three items has no date, the third is written as number 1.
    int n = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<CToDoListItem*>(GetNext(pos));
        // Whether the item is shown is not asked: a hidden item with an open due date is exported
        // as well.
        if (item->GetDueDate() == 0 || item->GetDoneDate() != 0)
            continue;
        CString key;
        key.Format("%s%i", "ToDo String", n);
        WritePrivateProfileString(kSection, key, OneLine(item->GetText()), kIniFile);
        key.Format("%s%i", "ToDo Date", n);
        WriteOption(key, static_cast<long>(item->GetDueDate()));
        ++n;
    }
    // Entries left from a longer earlier export are not removed. The total is what keeps them out,
    // as ReminderSettings reads only indices below it.
    WriteOption("Reminder Total", n);
    WriteOptions();
}

void CToDoItemList::WriteOptions() const {
    WriteOption("Use Reminders", m_bUseReminders);
    WriteOption("Reminder Units", m_nReminderUnits);
    WriteOption("Reminder Type", m_nReminderType);
    WriteOption("Ascending Date", m_sort.ascending);
    WriteOption("Display ToDo", m_bDisplayCount);
    WriteOption("Primary Sort", m_sort.primary);
    WriteOption("Secondary Sort", m_sort.secondary);
    WriteOption("Item Second", m_nItemSecond);
    WriteOption("Due Second", m_nDueSecond);
    WriteOption("Done Second", m_nDoneSecond);
    WriteOption("Remove Done Items", m_bRemoveDone);
}

void CToDoItemList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // One write of the settings file for the whole save: these three
        // keep their place ahead of the reminders in a new file.
        platform::ProfileBatch batch;
        WriteOption("Use Reminders", m_bUseReminders);
        WriteOption("Reminder Units", m_nReminderUnits);
        WriteOption("Reminder Type", m_nReminderType);
        WriteReminders();
        // The items follow the export in the archive alone; none of the options goes into it.
        CObList::Serialize(ar);
        return;
    }
    platform::ReadOwnedObjects(ar, RUNTIME_CLASS(CToDoListItem),
                               [this](CObject* item) { AddTail(item); });
}
