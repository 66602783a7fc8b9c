// Feeds arbitrary bytes to the to-do generator as a loose template file and
// as a resource entry: the walk must end, every text and link must stay in
// its limits, every text must be trimmed and free of control bytes, and a
// second run over the same text must add nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "todo/CToDoSource.h"
#include "todo/store/CToDoItemList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int entry = 0; entry < 2; ++entry) {
        CToDoItemList list;
        CToDoSource source(&list);
        const auto lines =
            entry ? CToDoSource::SplitEntryLines(bytes) : CToDoSource::SplitFileLines(bytes);
        for (const std::string& line : lines)
            source.AppendLine(line);
        source.Parse();
        const int count = static_cast<int>(list.GetCount());
        for (int i = 0; i < count; ++i) {
            const CToDoListItem* item = list.GetItem(i);
            const CString& text = item->GetText();
            if (text.IsEmpty() || text.GetLength() > CToDoSource::kMaxText ||
                item->GetLink().GetLength() > CToDoSource::kMaxLink ||
                static_cast<unsigned char>(text[0]) <= ' ' ||
                static_cast<unsigned char>(text[text.GetLength() - 1]) <= ' ')
                __builtin_trap();
            for (int c = 0; c < text.GetLength(); ++c) {
                if (static_cast<unsigned char>(text[c]) < ' ' || text[c] == '\x7f')
                    __builtin_trap();
            }
        }
        source.Parse();
        if (static_cast<int>(list.GetCount()) != count)
            __builtin_trap();
    }
    return 0;
}
