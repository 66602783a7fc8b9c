/*
 * Stores palettes as resizable colour lists in the handle table and answers queries on them. The
 * members look the record up again on each call through PaletteOf and return a zero, FALSE or
 * CLR_INVALID result when there is none. The system palette is not stored but put together on
 * request from the stock palette's static colours.
 */
#include "platform/gdi/CPalette.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/internal/DCData.h"
#include "platform/gdi/internal/GdiHandleTable.h"

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette)
        return nullptr;
    auto p = std::make_shared<gdi::PaletteData>();
    // The entries are copied, so the caller may free the LOGPALETTE afterwards.
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(GdiHandleTable::Add(p));
}

namespace {
std::shared_ptr<gdi::PaletteData> PaletteOf(HGDIOBJ h) {
    return GdiHandleTable::Get<gdi::PaletteData>(h, OBJ_PAL);
}
} // namespace

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
    return Attach(::CreatePalette(palette));
}

int CPalette::GetEntryCount() const {
    auto p = PaletteOf(m_hObject);
    return p ? static_cast<int>(p->entries.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const {
    auto p = PaletteOf(m_hObject);
    if (!p)
        return 0;
    UINT n = 0;
    // Stops at the end of the palette, so the result can be less than count: start 14 in a
    // 16-entry palette yields at most 2. With entries null it only counts.
    for (; n < count && start + n < p->entries.size(); ++n)
        if (entries)
            entries[n] = p->entries[start + n];
    return n;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries) {
    auto p = PaletteOf(m_hObject);
    if (!p || !entries)
        return 0;
    UINT n = 0;
    for (; n < count && start + n < p->entries.size(); ++n)
        p->entries[start + n] = entries[n];
    return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF c) const {
    auto p = PaletteOf(m_hObject);
    if (!p || p->entries.empty())
        return CLR_INVALID;
    // Picks the smallest squared RGB distance. The strict comparison below means the lowest index
    // wins a tie. The largest distance, 3 * 255 * 255 = 195075, fits an int.
    UINT best = 0;
    int bestDist = INT_MAX;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        int dr = e.peRed - GetRValue(c), dg = e.peGreen - GetGValue(c),
            db = e.peBlue - GetBValue(c);
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDist)
            bestDist = d, best = i;
    }
    return best;
}

BOOL CPalette::ResizePalette(UINT count) {
    auto p = PaletteOf(m_hObject);
    if (!p)
        return FALSE;
    // Growing adds black entries and keeps the existing ones; shrinking drops those at the end.
    p->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries) {
    constexpr UINT kSize = 256, kStatic = 10;
    if (!platform::DCTable::Get(hdc))
        return 0;
    if (!entries)
        return kSize;
    auto stock = PaletteOf(GetStockObject(DEFAULT_PALETTE));
    // Rejecting start >= kSize here also keeps the unsigned kSize - start below from wrapping. The
    // size test guards the stock indexes, which run from 0 to 19.
    if (!stock || stock->entries.size() != 2 * kStatic || start >= kSize)
        return 0;
    UINT n = std::min(count, kSize - start);
    for (UINT i = 0; i < n; ++i) {
        UINT at = start + i;
        if (at < kStatic)
            entries[i] = stock->entries[at];
        else if (at >= kSize - kStatic)
            entries[i] = stock->entries[at - (kSize - 2 * kStatic)];
        else
            entries[i] = PALETTEENTRY{0, 0, 0, 0};
    }
    return n;
}
