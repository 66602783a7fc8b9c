// Form layouts come from resource files: any bytes must be refused cleanly
// or give a layout whose every record, link, text item and point pair lies
// inside the entry.
#include <cstdint>
#include <cstdlib>

#include "forms/FormLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FormLayout layout;
    CString error;
    if (!layout.Assign(data, static_cast<DWORD>(size), error)) {
        if (error.IsEmpty() || !layout.IsEmpty())
            std::abort();
        return 0;
    }
    layout.ApplyPageRule();
    for (DWORD at : layout.Records()) {
        const WORD length = layout.GetRecordSize(at);
        if (length == 0 || at + length > layout.GetSize())
            std::abort();
        if (GetLayoutRecordSize(layout.Data() + at) != length)
            std::abort();
        // The window's marks are never taken from the entry.
        if (layout.Word(at) & (layout::kBeingEdited | layout::kRefreshMark))
            std::abort();
        const BYTE type = layout.GetRecordType(at);
        if (type == layout::TYPE_TEXT) {
            layout.ForEachTextItem(at, [&](DWORD item, BYTE) {
                if (item < at + layout::OFF_TEXT_BODY + 1 ||
                    item + layout.TextItemSize(item) > at + length)
                    std::abort();
            });
        }
        if (layout::IsFieldShaped(type)) {
            for (DWORD link :
                 {layout::OFF_NEXT, layout::OFF_PREV, layout::OFF_UP, layout::OFF_DOWN}) {
                const WORD target = layout.Word(at + link);
                if (target != 0 && !layout.IsFieldRecord(target))
                    std::abort();
            }
        }
    }
    for (const auto& pair : layout.GetPointPairs())
        if (pair.first > pair.second)
            std::abort();
    return 0;
}
