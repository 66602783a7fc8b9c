// An interview's pick list comes from the resource file: any bytes must
// parse without reading past them, every item must come from the bytes, and
// the answer kept for a shown text must be a value of the list or the text
// itself.  The input's first line is the text the combo box shows; the rest
// is the entry.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FirstLine.h"
#include "pages/InterviewPickList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto [shown, bytes] = SplitFirstLine(input);

    InterviewPickList list;
    const BOOL ok = list.Parse(bytes);
    if (!ok && list.GetCount() != 0)
        std::abort();
    size_t total = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CString& item = list.GetItem(i);
        if (item.IsEmpty())
            std::abort(); // an empty text ends the list
        total += static_cast<size_t>(item.GetLength()) + 1;
        const CString value = InterviewPickList::ValueOf(item);
        if (item.Left(value.GetLength()) != value)
            std::abort();
        if (list.GetShownText(i).GetLength() > item.GetLength())
            std::abort();
    }
    if (total > bytes.size())
        std::abort();
    const CString answer = list.AnswerFromShown(shown.c_str());
    if (shown.empty() && !answer.IsEmpty())
        std::abort();
    const int found = list.FindAnswer(answer);
    if (found < -1 || found >= list.GetCount())
        std::abort();
    return 0;
}
