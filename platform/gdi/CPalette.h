// Palettes are kept for the code that creates and selects them; on the
// true-colour screen realising one maps no entries.
#pragma once

#include "platform/gdi/CGdiObject.h"

class CPalette : public CGdiObject {
public:
    static CPalette* FromHandle(HPALETTE h) {
        return static_cast<CPalette*>(CGdiObject::FromHandle(h));
    }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    BOOL CreatePalette(const LOGPALETTE* palette);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    UINT GetNearestPaletteIndex(COLORREF color) const;
    BOOL ResizePalette(UINT count);
};

HPALETTE CreatePalette(const LOGPALETTE* palette);
// The screen's system palette: 256 entries with the twenty static colours
// at 0-9 and 246-255 and black between, as a palette screen has them after
// start-up.  Programs copy the static entries into their own palettes so
// those colours keep their places.  entries null: the palette's size.
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries);
