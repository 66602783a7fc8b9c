// The reminder settings and the exported reminders as the program's INI
// file holds them (section "Reminders"), read the way the start-up reminders
// and the outside reminder program read them: from the INI file alone.
#pragma once

#include <set>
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

    // The most entries the walk looks at, whatever the total says: a
    // damaged total must neither keep start-up busy nor fill the dialog
    // without end.  Far more than any list exports.
    static constexpr int kMaxWalk = 32767;

private:
    // The indices of the "ToDo Date<n>" and "ToDo String<n>" keys the
    // section holds: the walk reads only those, a missing one is known
    // without asking the file.
    struct PresentKeys {
        std::set<long> dates;
        std::set<long> strings;
    };
    PresentKeys ReadPresentKeys() const;
    // One past the last index the walk looks at: the total, at most
    // kMaxWalk.  Entries missing below it are due, as a missing date reads
    // as day 0.
    int WalkEnd() const;
    BOOL IsDue(const PresentKeys& keys, int index, LONG& date) const;
};
