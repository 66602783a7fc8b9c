// Cell masks come from cell data: any mask and any text must conform
// without fault, every conformed text must fit its mask (each input
// position holds a character its mask character takes, each literal
// position its literal, and no more characters than positions), and a
// conformed text must conform to itself.  The first line is the mask; the
// rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FirstLine.h"
#include "todo/grid/CGridMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto [mask, text] = SplitFirstLine(input);
    if (mask.find('\0') != std::string::npos || text.find('\0') != std::string::npos)
        return 0;

    CGridMask m;
    m.Build(mask.c_str());
    if (m.Pattern().GetLength() != m.Template().GetLength())
        std::abort();
    const CString once = m.Conform(text.c_str());
    if (once.GetLength() > m.Length())
        std::abort();
    for (int i = 0; i < once.GetLength(); ++i) {
        const char literal = m.LiteralAt(i);
        if (literal ? once[i] != literal : !CGridMask::Accepts(m.Pattern()[i], once[i]))
            std::abort();
    }
    if (m.Conform(once) != once)
        std::abort();
    return 0;
}
