// The reminder settings and the exported reminders as the program's INI
// file holds them (section "Reminders"), read the way the start-up reminders
// and the outside reminder program read them: from the INI file alone.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct ReminderEntry {
    int index; // the n of "ToDo Date<n>"
    LONG date; // the due day number; 0 when missing or not a number
    CString text;
};

class ReminderSettings {
public:
    // Reads the four settings (each 0 when absent) and the horizon.
    void Read();

    // Whether reminders are on and something is due by the horizon.
    BOOL IsAnythingDue() const;
    // The due entries in INI order.
    std::vector<ReminderEntry> ReadDueEntries() const;

    BOOL m_bUseReminders = 0;
    BYTE m_nReminderUnits = 0;
    BYTE m_nReminderType = 0;
    int m_nReminderTotal = 0;
    DWORD m_dwReminderDate = 0;

private:
    // One past the last index the walk need look at: the total, cut to just
    // after the last "ToDo Date"/"ToDo String" key present, so that a huge
    // total cannot keep start-up busy.
    int WalkEnd() const;
    BOOL IsDue(int index, LONG& date) const;
};
