// A bookkeeper register's stored value of any bytes: loaded, every cell and
// the footer shown, then saved again.  Saving again must give back only
// whole rows, none past the 400 the register holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "forms/CBookkeeperTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kKey[] = "MOD_BD 002 001 002 004";
    if (size > 65535)
        return 0;
    CQORDataObject values;
    CFormModule holder;
    holder.BindDocument(&values);
    values.SetValue(kKey, data, static_cast<WORD>(size));
    CBookkeeperTable::Result result;
    CBookkeeperTable table;
    table.Setup(&result, kKey, &holder, 2, 1, 2, 4);
    if (!table.LoadData(table.GetTitle()))
        std::abort();
    CString text;
    for (int row = 0; row < CBookkeeperTable::kMaxRows; ++row)
        for (int col = 0; col < CBookkeeperTable::kColumns; ++col)
            table.GetCellText(row, col, text);
    for (int col = 0; col < CBookkeeperTable::kColumns; ++col)
        table.GetFooterText(col, text);
    table.SaveData(table.GetTitle());
    const WORD stored = values.GetValueSize(kKey);
    if (stored % sizeof(BookkeeperRow) != 0 ||
        stored > CBookkeeperTable::kMaxRows * sizeof(BookkeeperRow))
        std::abort();
    return 0;
}
