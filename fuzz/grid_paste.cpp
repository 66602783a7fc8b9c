// The clipboard holds text from any program: any bytes pasted into the
// grid must store without fault, leave the grid's size as it was, and
// select a block that starts at the current cell and lies inside the grid.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/GlobalMemory.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "todo/grid/CGridCtrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    if (text.size() > 4096)
        text.resize(4096);

    CGridCtrl grid;
    grid.SetNumberCols(4);
    grid.SetNumberRows(6);
    grid.SetMultiSelect(1);
    grid.GotoCell(1, 2);

    if (!platform::PutClipboardText(nullptr, text))
        std::abort();

    if (grid.Paste() != 0)
        std::abort();
    if (grid.GetNumberCols() != 4 || grid.GetNumberRows() != 6)
        std::abort();
    if (!grid.GetMultiSelect().IsSelected(1, 2))
        std::abort();
    int col = 0, row = 0;
    for (int ok = grid.EnumFirstSelected(col, row); ok == 0; ok = grid.EnumNextSelected(col, row))
        if (col < 1 || col > 3 || row < 2 || row > 5)
            std::abort();

    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    return 0;
}
