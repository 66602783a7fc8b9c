/*
 * Creates pens as handle-table records, with the CPen members attaching the handle that the free
 * CreatePen returns.
 */
#include "platform/gdi/CPen.h"

#include "platform/gdi/internal/GdiHandleTable.h"

HPEN CreatePen(int style, int width, COLORREF color) {
    auto p = std::make_shared<gdi::PenData>();
    // A negative width becomes 0, and the mask keeps only the RGB bytes: 0x02123456 is stored as
    // 0x123456.
    p->pen = {static_cast<UINT>(style), {width < 0 ? 0 : width, 0}, color & 0xFFFFFF};
    return static_cast<HPEN>(GdiHandleTable::Add(p));
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    if (!pen)
        return FALSE;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* pen) const {
    return GetObject(sizeof(LOGPEN), pen);
}
