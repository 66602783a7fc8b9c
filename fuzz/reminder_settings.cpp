// Reads the reminders from arbitrary bytes as the program's INI file, as the
// start-up reminders do: the walk ends however large the total, the due test
// agrees with the list of due entries, and every entry lies below the total,
// in order, due by the horizon, with a text that fits the dialog's buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/InputFile.h"
#include "fuzz/RunWindowsDir.h"
#include "todo/store/ReminderSettings.h"

namespace {

const RunWindowsDir g_windowsDir("qor_fuzz_reminders");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_windowsDir.Path().empty())
        return 0;
    WriteInputFile(g_windowsDir.Path() + "/qor.ini", data, size);
    ReminderSettings settings;
    settings.Read();
    const auto due = settings.ReadDueEntries();
    if (settings.IsAnythingDue() != (due.empty() ? FALSE : TRUE))
        std::abort();
    const int end = std::min(settings.m_nReminderTotal, ReminderSettings::kMaxWalk);
    int last = -1;
    for (const ReminderEntry& entry : due) {
        if (entry.index <= last || entry.index >= end || entry.text.GetLength() > 255 ||
            entry.date > static_cast<LONG>(settings.m_dwReminderDate))
            std::abort();
        last = entry.index;
    }
    return 0;
}
