// The state behind an HDC.  Internal to the drawing layer: the program and
// the window layer only see CDC.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Forward.h"
#include "platform/gdi/PrinterDefs.h"
#include "platform/gdi/internal/GdiObjectData.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class PrintJob;

enum class DCKind { Screen, Memory, Printer, Info, Recording };

struct DeviceCaps {
    int technology = DT_RASDISPLAY;
    int dpiX = 96;
    int dpiY = 96;
    int horzRes = 800; // printable area in device units
    int vertRes = 600;
    int physWidth = 800; // whole page for printers
    int physHeight = 600;
    int offsetX = 0;
    int offsetY = 0;
    int bitsPixel = 24;
};

// What SaveDC keeps and RestoreDC brings back.
struct DCAttrs {
    HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, palette = nullptr;
    std::shared_ptr<gdi::PenData> penData;
    std::shared_ptr<gdi::BrushData> brushData;
    std::shared_ptr<gdi::FontData> fontData;
    std::shared_ptr<gdi::PaletteData> paletteData;
    COLORREF text = 0;
    COLORREF bk = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT align = 0;
    int polyFill = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int charExtra = 0;
    POINT cp{0, 0};
    POINT brushOrg{0, 0};
    int mapMode = MM_TEXT;
    POINT wOrg{0, 0}, vOrg{0, 0};
    SIZE wExt{1, 1}, vExt{1, 1};
    bool hasClip = false;
    RectRegion clip; // device units
    // Memory DCs: the bitmap selected when the state was saved.
    HGDIOBJ savedBitmap = nullptr;
    std::shared_ptr<gdi::BitmapData> savedBitmapData;
};

struct DCData {
    DCKind kind = DCKind::Screen;
    DeviceCaps caps;
    // Output surface; null draws nothing.  A device point p lands on the
    // surface at offset + (p + origin) * scale.
    cairo_surface_t* surface = nullptr;
    bool ownsSurface = false;
    POINT origin{0, 0};
    double scale = 1;
    double offsetX = 0, offsetY = 0; // surface units
    bool hasDeviceClip = false;
    RectRegion deviceClip; // surface pixels
    DCAttrs a;
    std::vector<DCAttrs> saved;
    // Memory DCs: the selected bitmap, whose pixels the surface wraps.
    HGDIOBJ hBitmap = nullptr;
    std::shared_ptr<gdi::BitmapData> bitmap;
    HDC attrib = nullptr; // measuring DC (print preview)
    std::vector<std::string>* log = nullptr;
    CDC* owner = nullptr;
    std::unique_ptr<CDC> temporary;
    // Printers.
    std::shared_ptr<PrinterSettings> printer;
    std::unique_ptr<PrintJob> job;
    ABORTPROC abortProc = nullptr;
    std::string outputFile; // printing to a file: named at creation (host path)
    std::string lastOutput;

    DCData();
    ~DCData();
};

class DCTable {
public:
    static HDC Add(DCData* d);
    static DCData* Get(HDC h);
    static void Remove(HDC h);
};

} // namespace platform
