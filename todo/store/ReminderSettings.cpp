/*
 * Reads the reminder options and exported entries back from the INI file and tells which are due.
 * Read has to run first, as both walks depend on the flag, total and horizon it fills in. Each
 * walk gets its end from WalkEnd, lists the present keys once and lets IsDue judge every index;
 * IsAnythingDue stops at the first hit, ReadDueEntries collects them all.
 */
#include "todo/store/ReminderSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/core/Profile.h"
#include "todo/store/CToDoItemList.h"
#include "todo/store/ReminderDate.h"

namespace {

constexpr const char* kDateKey = "ToDo Date";
constexpr const char* kStringKey = "ToDo String";

// Absent keys read as 0, so without the section reminders are off, whereas a CToDoItemList would
// take them as on.
int ReadInt(const char* key) {
    return static_cast<int>(
        GetPrivateProfileInt(CToDoItemList::kSection, key, 0, CToDoItemList::kIniFile));
}

// The index of a key named `prefix` and digits; -1 for other keys.
long KeyIndex(const char* key, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (::strncasecmp(key, prefix, length) != 0)
        return -1;
    const char* digits = key + length;
    // Requiring a digit first shuts out the blanks and signs that strtol accepts. At most nine
    // digits, 999999999, also fit a 32-bit long.
    if (*digits < '0' || *digits > '9' || std::strlen(digits) > 9)
        return -1;
    char* end = nullptr;
    const long index = std::strtol(digits, &end, 10);
    return *end == 0 ? index : -1;
}

} // namespace

void ReminderSettings::Read() {
    m_bUseReminders = ReadInt("Use Reminders");
    m_nReminderUnits = static_cast<BYTE>(ReadInt("Reminder Units"));
    m_nReminderType = static_cast<BYTE>(ReadInt("Reminder Type"));
    m_nReminderTotal = ReadInt("Reminder Total");
    m_dwReminderDate = CalcReminderDate(m_nReminderType, m_nReminderUnits);
}

ReminderSettings::PresentKeys ReminderSettings::ReadPresentKeys() const {
    PresentKeys keys;
    std::vector<char> names(4096);
    for (;;) {
        const DWORD got =
            GetPrivateProfileString(CToDoItemList::kSection, nullptr, "", names.data(),
                                    static_cast<DWORD>(names.size()), CToDoItemList::kIniFile);
        // A cut-off list reports the buffer size less 2, so 4094 of 4096 means try again with
        // double the room. The upper bound ends the growth in any case.
        if (got + 2 < names.size() || names.size() >= (1u << 24))
            break;
        names.resize(names.size() * 2);
    }
    // The names lie one after another, each ended by a zero, and an empty name closes the list.
    for (const char* key = names.data(); *key; key += std::strlen(key) + 1) {
        if (const long index = KeyIndex(key, kDateKey); index >= 0)
            keys.dates.insert(index);
        else if (const long string = KeyIndex(key, kStringKey); string >= 0)
            keys.strings.insert(string);
    }
    return keys;
}

int ReminderSettings::WalkEnd() const {
    if (!m_bUseReminders || m_nReminderTotal <= 0)
        return 0;
    return std::min(m_nReminderTotal, kMaxWalk);
}

BOOL ReminderSettings::IsDue(const PresentKeys& keys, int index, LONG& date) const {
    date = 0;
    if (keys.dates.count(index)) {
        CString key;
        key.Format("%s%i", kDateKey, index);
        char text[30] = {};
        GetPrivateProfileString(CToDoItemList::kSection, key, "", text, sizeof text,
                                CToDoItemList::kIniFile);
        // Past LONG the text counts as the nearest LONG, not as wrapped bits.
        date = static_cast<LONG>(
            std::clamp<long>(std::strtol(text, nullptr, 10), INT32_MIN, INT32_MAX));
    }
    // The horizon day itself still counts: with a horizon of 100, day 100 is due and day 101 is
    // not.
    return date <= static_cast<LONG>(m_dwReminderDate);
}

BOOL ReminderSettings::IsAnythingDue() const {
    const int end = WalkEnd();
    if (end == 0)
        return FALSE;
    const PresentKeys keys = ReadPresentKeys();
    LONG date = 0;
    for (int i = 0; i < end; ++i) {
        if (IsDue(keys, i, date))
            return TRUE;
    }
    return FALSE;
}

std::vector<ReminderEntry> ReminderSettings::ReadDueEntries() const {
    std::vector<ReminderEntry> due;
    const int end = WalkEnd();
    if (end == 0)
        return due;
    const PresentKeys keys = ReadPresentKeys();
    for (int i = 0; i < end; ++i) {
        LONG date = 0;
        if (!IsDue(keys, i, date))
            continue;
        // Stays empty when the entry has no text key, so a due date without its text is still
        // reported. Longer texts are cut to 255 characters.
        char text[256] = {};
        if (keys.strings.count(i)) {
            CString key;
            key.Format("%s%i", kStringKey, i);
            GetPrivateProfileString(CToDoItemList::kSection, key, "", text, sizeof text,
                                    CToDoItemList::kIniFile);
        }
        due.push_back({i, date, CString(text)});
    }
    return due;
}
