// Pick lists come from the resource file: any bytes must parse, and the
// lookup of a field's text must only ever answer an item whose value is that
// text.  The input's first line is the text looked up; the rest is the entry.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/PickEntry.h"
#include "fuzz/FirstLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto [text, bytes] = SplitFirstLine(input);

    PickEntry entry;
    if (!entry.Parse(bytes)) {
        if (entry.GetCount() != 0 || !entry.GetTitle().IsEmpty())
            std::abort();
        return 0;
    }
    for (int i = 0; i < entry.GetCount(); ++i) {
        const CString& item = entry.GetItem(i);
        const CString value = PickEntry::ValueOf(item);
        if (value.GetLength() > item.GetLength() || item.Left(value.GetLength()) != value)
            std::abort();
    }
    const int found = entry.Find(text.c_str());
    if (found < -1 || found >= entry.GetCount())
        std::abort();
    if (found >= 0 && PickEntry::ValueOf(entry.GetItem(found)).CompareNoCase(text.c_str()) != 0)
        std::abort();
    return 0;
}
