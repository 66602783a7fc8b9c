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
typedef struct _cairo cairo_t;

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

// Where drawing on a DC may go (device units, inside the surface when its
// pixels are drawn on directly), kept with everything it was worked out
// from: drawing calls in a row on one DC reuse it instead of combining the
// clip regions again.
struct VisibleCache {
    std::shared_ptr<const RectRegion> area;
    DCKind kind = DCKind::Screen;
    RECT bounds{0, 0, 0, 0};
    bool hasClip = false;
    RectRegion clip;
    bool hasDeviceClip = false;
    RectRegion deviceClip;
    double scale = 1, offsetX = 0, offsetY = 0;
    POINT origin{0, 0};
    bool raster = false;
    int width = 0, height = 0;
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
    VisibleCache visibleCache;
    // The cairo context drawing on a raster surface goes through, kept while
    // the surface, origin and visible area stay the same: setting one up
    // costs more than drawing a short text.
    cairo_t* context = nullptr;
    cairo_surface_t* contextSurface = nullptr;
    POINT contextOrigin{0, 0};
    std::shared_ptr<const RectRegion> contextArea;
    // The font last set on that context, so a run of texts in one font
    // looks its scaled font up once.
    const void* contextFont = nullptr;
    bool contextMonoFont = false;
    void DropContext();
    std::unique_ptr<CDC> temporary;
    // Printers.
    std::shared_ptr<PrinterSettings> printer;
    std::unique_ptr<PrintJob> job;
    ABORTPROC abortProc = nullptr;
    std::string outputFile; // printing to a file: named at creation (host path)
    std::string lastOutput;
    std::string lastPrintout; // host path, see CDC::GetPrintoutFile

    DCData();
    ~DCData();
};

class DCTable {
public:
    static HDC Add(DCData* d);
    static DCData* Get(HDC h);
    static void Remove(HDC h);
    static size_t Count();
};

} // namespace platform
