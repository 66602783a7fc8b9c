/*
 * Builds brush data from a colour, a hatch number or a bitmap and puts it in the GDI handle table,
 * so callers hold a handle. The free functions do the building; the CBrush methods hand the new
 * handle to Attach, whose result tells the caller whether a brush was made. CreateBrushIndirect
 * picks the maker by style and turns away styles it does not list.
 */
#include "platform/gdi/CBrush.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/internal/GdiHandleTable.h"

HBRUSH CreateSolidBrush(COLORREF color) {
    auto b = std::make_shared<gdi::BrushData>();
    b->brush = {BS_SOLID, color & 0xFFFFFF, 0};
    return static_cast<HBRUSH>(GdiHandleTable::Add(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto b = std::make_shared<gdi::BrushData>();
    b->brush = {BS_HATCHED, color & 0xFFFFFF, static_cast<ULONG_PTR>(hatch)};
    return static_cast<HBRUSH>(GdiHandleTable::Add(b));
}

HBRUSH CreatePatternBrush(HBITMAP pattern) {
    auto bm = GdiHandleTable::Get<gdi::BitmapData>(pattern, OBJ_BITMAP);
    if (!bm || bm->width <= 0 || bm->height <= 0)
        return nullptr;
    // The pixels are copied, so later changes to the bitmap do not reach the brush. A bitmap 3
    // pixels wide fills tile columns 0 to 7 from its columns 0, 1, 2, 0, 1, 2, 0, 1.
    auto b = std::make_shared<gdi::BrushData>();
    b->brush = {BS_PATTERN, 0, 0};
    b->monoTile = bm->bitsPixel == 1;
    // Bitmaps smaller than the tile repeat inside it.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            b->tile[y * 8 + x] = bm->pixels[(y % bm->height) * bm->width + (x % bm->width)];
    return static_cast<HBRUSH>(GdiHandleTable::Add(b));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
    return Attach(::CreateHatchBrush(hatch, color));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pattern) {
    return pattern ? Attach(::CreatePatternBrush(*pattern)) : FALSE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush)
        return FALSE;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_NULL:
        return CreateStockObject(NULL_BRUSH);
    case BS_PATTERN:
        // For this style lbHatch carries a bitmap handle, not a hatch number.
        return Attach(::CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch)));
    default:
        return FALSE;
    }
}

BOOL CBrush::CreateSysColorBrush(int index) {
    return CreateSolidBrush(GetSysColor(index));
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const {
    return GetObject(sizeof(LOGBRUSH), brush);
}
