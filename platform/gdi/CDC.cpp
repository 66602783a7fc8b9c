// Device context state: handles, kinds, selected objects, attributes, mapping
// modes, clipping and saved states.  Drawing is in CDCDraw.cpp, text in
// CDCText.cpp, bitmaps in CDCBlt.cpp and printing in CDCPrint.cpp.
#include "platform/gdi/CDC.h"

#include <cairo.h>

#include <cmath>
#include <mutex>
#include <unordered_set>

#include "platform/core/MulDiv.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/internal/DCData.h"
#include "platform/gdi/internal/DCPainter.h"
#include "platform/gdi/internal/GdiHandleTable.h"
#include "platform/gdi/internal/PrintJob.h"

using platform::DCData;
using platform::DCKind;

namespace platform {

DCData::DCData() = default;
DCData::~DCData() {
    DropContext();
    if (surface)
        cairo_surface_destroy(surface);
}

// Destroys the cairo context and clears all that was remembered about it. SetSurface needs this
// before it changes the surface, because a kept context would go on drawing to the old one.
void DCData::DropContext() {
    if (context)
        cairo_destroy(context);
    context = nullptr;
    contextSurface = nullptr;
    contextArea.reset();
    contextFont = nullptr;
}

namespace {
// An HDC is the address of its DCData, so a handle may only be dereferenced after it has been
// found in this set. The lock guards the set alone, not the DCData that a lookup returns.
struct DCRegistry {
    std::mutex lock;
    std::unordered_set<DCData*> live;
};
DCRegistry& Registry() {
    // Allocated and never destroyed, so that a CDC with static lifetime can still take its handle
    // out while the program exits.
    static DCRegistry* r = new DCRegistry;
    return *r;
}
} // namespace

HDC DCTable::Add(DCData* d) {
    std::lock_guard<std::mutex> g(Registry().lock);
    Registry().live.insert(d);
    return reinterpret_cast<HDC>(d);
}

DCData* DCTable::Get(HDC h) {
    std::lock_guard<std::mutex> g(Registry().lock);
    auto* d = reinterpret_cast<DCData*>(h);
    return Registry().live.count(d) ? d : nullptr;
}

void DCTable::Remove(HDC h) {
    std::lock_guard<std::mutex> g(Registry().lock);
    Registry().live.erase(reinterpret_cast<DCData*>(h));
}

size_t DCTable::Count() {
    std::lock_guard<std::mutex> g(Registry().lock);
    return Registry().live.size();
}

} // namespace platform

namespace {

// The 1x1 monochrome bitmap every new memory DC starts with.
HGDIOBJ DefaultBitmap() {
    // Made once and shared by the memory DCs. It is marked stock, which keeps it out of the
    // selectedIn counting and lets any number of DCs hold it together.
    static HGDIOBJ h = [] {
        auto b = std::make_shared<gdi::BitmapData>();
        b->width = b->height = 1;
        b->bitsPixel = 1;
        b->pixels.assign(1, 0xFFFFFF);
        b->stock = true;
        return GdiHandleTable::Add(b);
    }();
    return h;
}

// Gives a new DC its stock objects. Each selection is kept twice: the handle, to answer what is
// selected, and a shared pointer to the data, which keeps that data alive for as long as it is
// selected. No bitmap is set here, since only memory DCs have one.
void SelectDefaults(DCData& d) {
    d.a.pen = GetStockObject(BLACK_PEN);
    d.a.penData = GdiHandleTable::Get<gdi::PenData>(d.a.pen, OBJ_PEN);
    d.a.brush = GetStockObject(WHITE_BRUSH);
    d.a.brushData = GdiHandleTable::Get<gdi::BrushData>(d.a.brush, OBJ_BRUSH);
    d.a.font = GetStockObject(SYSTEM_FONT);
    d.a.fontData = GdiHandleTable::Get<gdi::FontData>(d.a.font, OBJ_FONT);
    d.a.palette = GetStockObject(DEFAULT_PALETTE);
    d.a.paletteData = GdiHandleTable::Get<gdi::PaletteData>(d.a.palette, OBJ_PAL);
}

void SetSurface(DCData& d, cairo_surface_t* s, bool owns) {
    d.DropContext();
    if (d.surface)
        cairo_surface_destroy(d.surface);
    // With owns the DC takes over the caller's reference; without it the DC adds one of its own.
    // Either way it ends up holding exactly one reference, so ownsSurface is true in both cases
    // and ~DCData can destroy the surface without asking.
    d.surface = s ? (owns ? s : cairo_surface_reference(s)) : nullptr;
    d.ownsSurface = true;
}

// Memory DCs draw straight into the selected bitmap's pixels.
void WrapBitmap(DCData& d) {
    cairo_surface_t* s = nullptr;
    // The surface borrows the vector's memory, so the pixels must not be reallocated while the
    // bitmap is selected; d.bitmap keeps them alive. Each pixel is 32 bits, so a row is width * 4
    // bytes: 40 for a width of 10. An empty bitmap leaves the DC with no surface.
    if (d.bitmap && d.bitmap->width > 0 && d.bitmap->height > 0)
        s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(d.bitmap->pixels.data()), CAIRO_FORMAT_RGB24,
            d.bitmap->width, d.bitmap->height, d.bitmap->width * 4);
    SetSurface(d, s, true);
    d.origin = POINT{0, 0};
    d.scale = 1;
    d.hasDeviceClip = false;
    if (d.bitmap) {
        // The DC now measures as large as its bitmap, whatever resolution it was created with. The
        // dots per inch and the technology stay as they were.
        d.caps.horzRes = d.caps.physWidth = d.bitmap->width;
        d.caps.vertRes = d.caps.physHeight = d.bitmap->height;
    }
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, and mirrored coordinates round
// alike.
LONG Round(double v) {
    return static_cast<LONG>(std::lround(v));
}

} // namespace

CDC::CDC() = default;

// An object that owns its DC destroys it. One that was merely attached lets go, and the handle
// stays valid for its owner.
CDC::~CDC() {
    if (m_ownsHandle)
        DeleteDC();
    else
        Detach();
}

CDC* CDC::FromHandle(HDC h) {
    DCData* d = platform::DCTable::Get(h);
    if (!d)
        return nullptr;
    if (d->owner)
        return d->owner;
    if (!d->temporary) {
        d->temporary = std::make_unique<CDC>();
        d->temporary->m_hDC = d->temporary->m_hAttribDC = h;
        d->temporary->m_data = d;
    }
    return d->temporary.get();
}

BOOL CDC::Attach(HDC h) {
    DCData* d = platform::DCTable::Get(h);
    if (!d || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = h;
    m_data = d;
    // A handle may already have an owner; this object then shares the data but FromHandle goes on
    // returning the first one. m_ownsHandle stays false, so destroying this object does not
    // destroy the DC.
    if (!d->owner)
        d->owner = this;
    m_bPrinting = d->kind == DCKind::Printer;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    // The owner link is cleared only when it points here, because another CDC attached to the same
    // handle may be the owner.
    if (m_data && m_data->owner == this)
        m_data->owner = nullptr;
    if (m_data && m_ownsHandle) {
        // The handle lives on without this object: it now owns itself, and
        // ::DeleteDC frees it.
        if (!m_data->temporary) {
            m_data->temporary = std::make_unique<CDC>();
            m_data->temporary->m_hDC = m_data->temporary->m_hAttribDC = h;
            m_data->temporary->m_data = m_data;
            m_data->temporary->m_bPrinting = m_bPrinting;
        }
        m_data->temporary->m_ownsHandle = true;
    }
    m_hDC = m_hAttribDC = nullptr;
    m_data = nullptr;
    m_ownsHandle = false;
    return h;
}

// Takes ownership of a freshly made DCData. The defaults are selected before the handle is
// registered, so a lookup through the table never meets a DC without its stock objects.
void CDC::Adopt(DCData* d) {
    SelectDefaults(*d);
    m_hDC = m_hAttribDC = platform::DCTable::Add(d);
    m_data = d;
    d->owner = this;
    m_ownsHandle = true;
    m_bPrinting = d->kind == DCKind::Printer;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    if (m_hDC)
        return FALSE;
    auto* d = new DCData;
    d->kind = DCKind::Memory;
    DCData* like = pDC ? pDC->m_data : nullptr;
    if (like) {
        d->caps = like->caps;
        // A DC compatible with a printer measures like the printer.
        if (like->kind == DCKind::Printer)
            d->caps.technology = DT_RASPRINTER;
    }
    // A bitmap has no unprintable margin: the printer's would move the
    // drawable area off a bitmap smaller than the margin, and nothing would
    // be drawn.
    d->caps.offsetX = d->caps.offsetY = 0;
    Adopt(d);
    // Follows Adopt, which selects everything but the bitmap. WrapBitmap then replaces the copied
    // resolution with 1x1, so what the new DC really inherits is the rest of the caps, such as the
    // dots per inch. selectedIn is not raised because the bitmap is stock.
    d->hBitmap = DefaultBitmap();
    d->bitmap = GdiHandleTable::Get<gdi::BitmapData>(d->hBitmap, OBJ_BITMAP);
    WrapBitmap(*d);
    return TRUE;
}

// An information DC gets no surface here; it exists to be asked for its measurements.
BOOL CDC::CreateScreenIC() {
    if (m_hDC)
        return FALSE;
    auto* d = new DCData;
    d->kind = DCKind::Info;
    // As large as the virtual screen the window layer shows.
    d->caps.horzRes = d->caps.physWidth = GetSystemMetrics(SM_CXSCREEN);
    d->caps.vertRes = d->caps.physHeight = GetSystemMetrics(SM_CYSCREEN);
    Adopt(d);
    return TRUE;
}

BOOL CDC::CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR port, const DEVMODE* init) {
    if (!CreateDC(driver, device, port, init))
        return FALSE;
    // The DC is built in full first, so that its caps are those of the device, and only then
    // turned into an information DC. m_bPrinting has to be cleared with it, since it follows the
    // kind.
    m_data->kind = DCKind::Info;
    m_bPrinting = FALSE;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    DCData* d = m_data;
    HDC h = m_hDC;
    bool owned = m_ownsHandle;
    m_ownsHandle = false;
    Detach();
    // An attached handle is deleted all the same, by whatever owns it.
    if (!owned)
        return ::DeleteDC(h);
    if (d->job)
        d->job->Abort();
    // The bitmap outlives the DC. Lowering its count lets another memory DC select it, which
    // SelectHandle refuses while the count is above zero.
    if (d->bitmap && !d->bitmap->stock)
        --d->bitmap->selectedIn;
    // The handle leaves the table before the memory is freed, so a lookup cannot return a pointer
    // to a deleted DC.
    platform::DCTable::Remove(h);
    delete d;
    return TRUE;
}

// Null makes the DC its own attribute DC again. m_data->attrib then holds null, which
// GetDeviceCaps reads as a request to use this DC's own caps.
void CDC::SetAttribDC(HDC h) {
    m_hAttribDC = h ? h : m_hDC;
    if (m_data)
        m_data->attrib = h;
}

// ---------------------------------------------------------------------------
// Surfaces

BOOL CDC::AttachToSurface(cairo_surface_t* surface, POINT origin, const RECT* clip) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return FALSE;
    // The first call makes the DC; later calls just swap the surface, so pens, colours, mapping
    // mode and saved states carry over from one surface to the next.
    if (!m_hDC) {
        auto* d = new DCData;
        d->kind = DCKind::Screen;
        Adopt(d);
    }
    DCData& d = *m_data;
    // The caller keeps its own reference to the surface and may release it at any time, since
    // SetSurface adds one for the DC.
    SetSurface(d, surface, false);
    d.origin = origin;
    d.scale = 1;
    // Only image surfaces can report a size in pixels; for other types the caps keep their earlier
    // values.
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        d.caps.physWidth = d.caps.horzRes = cairo_image_surface_get_width(surface);
        d.caps.physHeight = d.caps.vertRes = cairo_image_surface_get_height(surface);
    }
    SetDeviceClip(clip);
    return TRUE;
}

BOOL CDC::AttachToSurface(cairo_surface_t* surface, POINT origin, const CRgn* clip) {
    // The cast picks the RECT overload; a bare nullptr would fit both. That call removes the
    // device clip, and the region is set once it has succeeded.
    if (!AttachToSurface(surface, origin, static_cast<const RECT*>(nullptr)))
        return FALSE;
    SetDeviceClip(clip);
    return TRUE;
}

// The device clip is the limit set by whoever supplies the surface. It lies outside the
// attributes, so SelectClipRgn does not replace it and SaveDC and RestoreDC leave it alone. The
// flag tells a clip that is empty from no clip at all.
void CDC::SetDeviceClip(const RECT* clip) {
    if (!m_data)
        return;
    m_data->hasDeviceClip = clip != nullptr;
    m_data->deviceClip = clip ? RectRegion(*clip) : RectRegion();
}

void CDC::SetDeviceClip(const CRgn* clip) {
    if (!m_data)
        return;
    m_data->hasDeviceClip = clip != nullptr;
    m_data->deviceClip = clip ? clip->Region() : RectRegion();
}

// The handle, the selected objects and the saved states survive; a later AttachToSurface can give
// the DC another surface.
void CDC::DetachFromSurface() {
    if (!m_data)
        return;
    SetSurface(*m_data, nullptr, false);
    m_data->hasDeviceClip = false;
    m_data->deviceClip = RectRegion();
}

// ---------------------------------------------------------------------------
// Objects

CGdiObject* CDC::SelectHandle(HGDIOBJ h) {
    if (!m_data)
        return nullptr;
    DCData& d = *m_data;
    auto obj = GdiHandleTable::Get(h);
    if (!obj)
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (obj->type) {
    case OBJ_PEN:
        old = d.a.pen;
        d.a.pen = h;
        d.a.penData = std::static_pointer_cast<gdi::PenData>(obj);
        break;
    case OBJ_BRUSH:
        old = d.a.brush;
        d.a.brush = h;
        d.a.brushData = std::static_pointer_cast<gdi::BrushData>(obj);
        break;
    case OBJ_FONT:
        old = d.a.font;
        d.a.font = h;
        d.a.fontData = std::static_pointer_cast<gdi::FontData>(obj);
        break;
    case OBJ_BITMAP: {
        if (d.kind != DCKind::Memory)
            return nullptr;
        auto bm = std::static_pointer_cast<gdi::BitmapData>(obj);
        // A bitmap can be in one memory DC at a time.
        if (bm->selectedIn > 0 && bm != d.bitmap && !bm->stock)
            return nullptr;
        old = d.hBitmap;
        // The old count goes down before the new one goes up, so selecting the bitmap that is
        // already in this DC leaves its count at 1.
        if (d.bitmap && !d.bitmap->stock)
            --d.bitmap->selectedIn;
        d.hBitmap = h;
        d.bitmap = bm;
        if (!bm->stock)
            ++bm->selectedIn;
        // The surface still points at the previous bitmap's pixels, so it has to be rebuilt with
        // every change of bitmap.
        WrapBitmap(d);
        break;
    }
    default:
        return nullptr;
    }
    return CGdiObject::FromHandle(old);
}

CPen* CDC::SelectObject(CPen* pen) {
    return pen ? static_cast<CPen*>(SelectHandle(pen->m_hObject)) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? static_cast<CBrush*>(SelectHandle(brush->m_hObject)) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
    return font ? static_cast<CFont*>(SelectHandle(font->m_hObject)) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return bitmap ? static_cast<CBitmap*>(SelectHandle(bitmap->m_hObject)) : nullptr;
}
int CDC::SelectObject(CRgn* region) {
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (!object)
        return nullptr;
    // A region is copied into the clip and not held as a selected object, so there is no earlier
    // object to return. The free SelectObject handles regions before it gets here, because it has
    // to return the complexity.
    if (object->GetObjectType() == OBJ_REGION) {
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    }
    return SelectHandle(object->m_hObject);
}

CGdiObject* CDC::SelectStockObject(int index) {
    return SelectHandle(GetStockObject(index));
}

// Palettes are selected here and nowhere else: SelectHandle has no case for them, so passing one
// to SelectObject returns null. The background flag has no effect.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    if (!m_data || !palette)
        return nullptr;
    auto p = GdiHandleTable::Get<gdi::PaletteData>(palette->m_hObject, OBJ_PAL);
    if (!p)
        return nullptr;
    HGDIOBJ old = m_data->a.palette;
    m_data->a.palette = palette->m_hObject;
    m_data->a.paletteData = p;
    return static_cast<CPalette*>(CGdiObject::FromHandle(old));
}

// The screen is true colour: realising a palette changes no system entry.
UINT CDC::RealizePalette() {
    return 0;
}

CPen* CDC::GetCurrentPen() const {
    return m_data ? static_cast<CPen*>(CGdiObject::FromHandle(m_data->a.pen)) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_data ? static_cast<CBrush*>(CGdiObject::FromHandle(m_data->a.brush)) : nullptr;
}
CFont* CDC::GetCurrentFont() const {
    return m_data ? static_cast<CFont*>(CGdiObject::FromHandle(m_data->a.font)) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const {
    return m_data && m_data->hBitmap
               ? static_cast<CBitmap*>(CGdiObject::FromHandle(m_data->hBitmap))
               : nullptr;
}
CPalette* CDC::GetCurrentPalette() const {
    return m_data ? static_cast<CPalette*>(CGdiObject::FromHandle(m_data->a.palette)) : nullptr;
}

// ---------------------------------------------------------------------------
// Attributes

#define QOR_ATTR(Set, Get, Type, field, Bad)                                                       \
    Type CDC::Set(Type v) {                                                                        \
        if (!m_data)                                                                               \
            return Bad;                                                                            \
        Type old = m_data->a.field;                                                                \
        m_data->a.field = v;                                                                       \
        return old;                                                                                \
    }                                                                                              \
    Type CDC::Get() const {                                                                        \
        return m_data ? m_data->a.field : Bad;                                                     \
    }

// Each line makes a setter that returns the previous value and a getter for the same field. Both
// return the last argument when the CDC has no DC. The setters store the value without checking
// its range.
QOR_ATTR(SetBkMode, GetBkMode, int, bkMode, 0)
QOR_ATTR(SetROP2, GetROP2, int, rop2, 0)
QOR_ATTR(SetTextAlign, GetTextAlign, UINT, align, 0)
QOR_ATTR(SetPolyFillMode, GetPolyFillMode, int, polyFill, 0)
QOR_ATTR(SetStretchBltMode, GetStretchBltMode, int, stretchMode, 0)
QOR_ATTR(SetTextCharacterExtra, GetTextCharacterExtra, int, charExtra, 0)
#undef QOR_ATTR

COLORREF CDC::SetTextColor(COLORREF c) {
    if (!m_data)
        return CLR_INVALID;
    COLORREF old = m_data->a.text;
    // Only the 24 colour bits are kept, so 0x020000FF is stored as 0x0000FF. A stored colour can
    // therefore never equal CLR_INVALID, which is left to mean that there is no DC.
    m_data->a.text = c & 0xFFFFFF;
    return old;
}
COLORREF CDC::GetTextColor() const {
    return m_data ? m_data->a.text : CLR_INVALID;
}
COLORREF CDC::SetBkColor(COLORREF c) {
    if (!m_data)
        return CLR_INVALID;
    COLORREF old = m_data->a.bk;
    m_data->a.bk = c & 0xFFFFFF;
    return old;
}
COLORREF CDC::GetBkColor() const {
    return m_data ? m_data->a.bk : CLR_INVALID;
}

CPoint CDC::SetBrushOrg(int x, int y) {
    if (!m_data)
        return CPoint();
    CPoint old(m_data->a.brushOrg);
    m_data->a.brushOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetBrushOrg() const {
    return m_data ? CPoint(m_data->a.brushOrg) : CPoint();
}

COLORREF CDC::GetNearestColor(COLORREF c) const {
    if (m_data && m_data->bitmap && m_data->kind == DCKind::Memory &&
        m_data->bitmap->bitsPixel == 1) {
        // Brightness is scaled by 100, the sum of the weights, and 12800 is 128 * 100. Pure green
        // gives 255 * 59 = 15045 and becomes white; pure red gives 7650 and becomes black.
        int lum = GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11;
        return lum >= 12800 ? RGB(255, 255, 255) : 0;
    }
    return c & 0xFFFFFF;
}

// ---------------------------------------------------------------------------
// Mapping modes

namespace {

// Makes one logical unit equally long on both axes by shrinking the viewport extent of the axis
// with the larger scale; signs are kept, so axis directions survive. With equal dots per inch, a
// window of 100x100 and a viewport of 200x100, the x scale is twice the y scale, and the viewport
// becomes 100x100.
void FixIsotropic(DCData& d) {
    if (d.a.mapMode != MM_ISOTROPIC || !d.a.wExt.cx || !d.a.wExt.cy || !d.a.vExt.cx || !d.a.vExt.cy)
        return;
    // Dividing by the dots per inch compares physical lengths, not pixels, which matters on
    // devices whose two resolutions differ.
    double xs = std::fabs(double(d.a.vExt.cx) / d.a.wExt.cx) / d.caps.dpiX;
    double ys = std::fabs(double(d.a.vExt.cy) / d.a.wExt.cy) / d.caps.dpiY;
    if (xs < ys) {
        double v =
            std::fabs(double(d.a.wExt.cy) * d.a.vExt.cx / d.a.wExt.cx) * d.caps.dpiY / d.caps.dpiX;
        d.a.vExt.cy = (d.a.vExt.cy < 0 ? -1 : 1) * Round(v);
    } else if (ys < xs) {
        double v =
            std::fabs(double(d.a.wExt.cx) * d.a.vExt.cy / d.a.wExt.cy) * d.caps.dpiX / d.caps.dpiY;
        d.a.vExt.cx = (d.a.vExt.cx < 0 ? -1 : 1) * Round(v);
    }
}

// The window and the viewport are the two ends of one mapping: one routine
// serves either end, named by its origin and extent.
struct MappingEnd {
    POINT platform::DCAttrs::*org;
    SIZE platform::DCAttrs::*ext;
};
constexpr MappingEnd kWindowEnd{&platform::DCAttrs::wOrg, &platform::DCAttrs::wExt};
constexpr MappingEnd kViewportEnd{&platform::DCAttrs::vOrg, &platform::DCAttrs::vExt};

CPoint SetOrigin(DCData* d, MappingEnd end, int x, int y) {
    if (!d)
        return CPoint();
    CPoint old(d->a.*end.org);
    d->a.*end.org = POINT{x, y};
    return old;
}

CPoint GetOrigin(const DCData* d, MappingEnd end) {
    return d ? CPoint(d->a.*end.org) : CPoint();
}

// Goes through SetOrigin, so the result is the origin before the move. Without a DC both steps
// give a zero point.
CPoint OffsetOrigin(DCData* d, MappingEnd end, int dx, int dy) {
    const CPoint o = GetOrigin(d, end);
    return SetOrigin(d, end, o.x + dx, o.y + dy);
}

CSize GetExtent(const DCData* d, MappingEnd end) {
    return d ? CSize(d->a.*end.ext) : CSize();
}

CSize SetExtent(DCData* d, MappingEnd end, int cx, int cy) {
    if (!d)
        return CSize();
    CSize old(d->a.*end.ext);
    // Only the isotropic and anisotropic modes let the caller choose extents; the others fix them
    // in SetMapMode. A zero is refused because extents are divisors in MapPoints and MapSize. A
    // refused call still returns the current extent, so the result does not show whether anything
    // changed.
    if (cx == 0 || cy == 0 || d->a.mapMode < MM_ISOTROPIC)
        return old;
    d->a.*end.ext = SIZE{cx, cy};
    FixIsotropic(*d);
    return old;
}

CSize ScaleExtent(DCData* d, MappingEnd end, int xNum, int xDenom, int yNum, int yDenom) {
    if (!d)
        return CSize();
    CSize e(d->a.*end.ext);
    if (!xDenom || !yDenom)
        return e;
    // Passing through SetExtent applies its rules here too: the fixed modes ignore the call, and a
    // scale that rounds an extent to zero is refused. In isotropic mode the viewport is then
    // fitted again, so the extent may differ from the plain product.
    SetExtent(d, end, ::MulDiv(e.cx, xNum, xDenom), ::MulDiv(e.cy, yNum, yDenom));
    return CSize(d->a.*end.ext);
}

// Converts points in place from one end to the other; LPtoDP and DPtoLP differ just in the order
// of the ends. The source origin comes off before scaling and the target origin is added after it,
// so the origins themselves are not scaled.
void MapPoints(const DCData* d, MappingEnd from, MappingEnd to, LPPOINT p, int count) {
    if (!d || !p)
        return;
    const POINT& fromOrg = d->a.*from.org;
    const POINT& toOrg = d->a.*to.org;
    const SIZE& fromExt = d->a.*from.ext;
    const SIZE& toExt = d->a.*to.ext;
    if (toExt.cx == fromExt.cx && toExt.cy == fromExt.cy) {
        // Equal extents (every MM_TEXT DC) only move the origin.
        for (int i = 0; i < count; ++i) {
            p[i].x = p[i].x - fromOrg.x + toOrg.x;
            p[i].y = p[i].y - fromOrg.y + toOrg.y;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        p[i].x = Round(double(p[i].x - fromOrg.x) * toExt.cx / fromExt.cx) + toOrg.x;
        p[i].y = Round(double(p[i].y - fromOrg.y) * toExt.cy / fromExt.cy) + toOrg.y;
    }
}

void MapSize(const DCData* d, MappingEnd from, MappingEnd to, LPSIZE s) {
    if (!d || !s)
        return;
    const SIZE& fromExt = d->a.*from.ext;
    const SIZE& toExt = d->a.*to.ext;
    // A size has no direction, so the signs of the extents are dropped. In MM_LOMETRIC at 96 dots
    // per inch a size of 254x254 becomes 96x96, while MapPoints would take y = 254 to -96. Origins
    // play no part.
    s->cx = Round(double(s->cx) * std::abs(toExt.cx) / std::abs(fromExt.cx));
    s->cy = Round(double(s->cy) * std::abs(toExt.cy) / std::abs(fromExt.cy));
}

} // namespace

int CDC::SetMapMode(int mode) {
    if (!m_data || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    DCData& d = *m_data;
    int old = d.a.mapMode;
    d.a.mapMode = mode;
    // The number of logical units in an inch; it stays 0 for modes that do not fix a unit.
    int units = 0;
    switch (mode) {
    case MM_TEXT:
        // Equal extents also put MapPoints on its integer path.
        d.a.wExt = d.a.vExt = SIZE{1, 1};
        break;
    case MM_LOMETRIC:
        units = 254;
        break;
    case MM_HIMETRIC:
        units = 2540;
        break;
    case MM_LOENGLISH:
        units = 100;
        break;
    case MM_HIENGLISH:
        units = 1000;
        break;
    case MM_TWIPS:
        units = 1440;
        break;
    case MM_ISOTROPIC:
        FixIsotropic(d);
        break;
    // MM_ANISOTROPIC keeps the extents of the mode before it. Coming from MM_LOENGLISH, for
    // example, the window starts at 100x100 with y still growing upwards.
    default:
        break;
    }
    if (units) {
        // An inch of units maps to an inch of pixels, and the negative height makes y grow
        // upwards. In MM_TWIPS at 96 dots per inch, x = 720 maps to 48 and y = 720 to -48 with
        // both origins at zero.
        d.a.wExt = SIZE{units, units};
        d.a.vExt = SIZE{d.caps.dpiX, -d.caps.dpiY};
    }
    return old;
}

int CDC::GetMapMode() const {
    return m_data ? m_data->a.mapMode : 0;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    return SetOrigin(m_data, kWindowEnd, x, y);
}
CPoint CDC::GetWindowOrg() const {
    return GetOrigin(m_data, kWindowEnd);
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    return OffsetOrigin(m_data, kWindowEnd, dx, dy);
}
CPoint CDC::SetViewportOrg(int x, int y) {
    return SetOrigin(m_data, kViewportEnd, x, y);
}
CPoint CDC::GetViewportOrg() const {
    return GetOrigin(m_data, kViewportEnd);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    return OffsetOrigin(m_data, kViewportEnd, dx, dy);
}

CSize CDC::SetWindowExt(int cx, int cy) {
    return SetExtent(m_data, kWindowEnd, cx, cy);
}
CSize CDC::GetWindowExt() const {
    return GetExtent(m_data, kWindowEnd);
}
CSize CDC::SetViewportExt(int cx, int cy) {
    return SetExtent(m_data, kViewportEnd, cx, cy);
}
CSize CDC::GetViewportExt() const {
    return GetExtent(m_data, kViewportEnd);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(m_data, kWindowEnd, xNum, xDenom, yNum, yDenom);
}
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(m_data, kViewportEnd, xNum, xDenom, yNum, yDenom);
}

void CDC::LPtoDP(LPPOINT p, int count) const {
    MapPoints(m_data, kWindowEnd, kViewportEnd, p, count);
}
// Treats the rectangle as two points, top left and bottom right. In modes where y grows upwards
// the mapped top can end up below the bottom, which is why the clipping methods normalise
// afterwards.
void CDC::LPtoDP(LPRECT r) const {
    LPtoDP(reinterpret_cast<LPPOINT>(r), 2);
}
void CDC::LPtoDP(LPSIZE s) const {
    MapSize(m_data, kWindowEnd, kViewportEnd, s);
}
void CDC::DPtoLP(LPPOINT p, int count) const {
    MapPoints(m_data, kViewportEnd, kWindowEnd, p, count);
}
void CDC::DPtoLP(LPRECT r) const {
    DPtoLP(reinterpret_cast<LPPOINT>(r), 2);
}
void CDC::DPtoLP(LPSIZE s) const {
    MapSize(m_data, kViewportEnd, kWindowEnd, s);
}

// ---------------------------------------------------------------------------
// Clipping

namespace {

RECT DeviceBounds(const DCData& d) {
    return platform::DCPainter::DeviceBounds(d);
}
RectRegion Visible(const DCData& d) {
    return platform::DCPainter::Visible(d);
}

} // namespace

int CDC::SelectClipRgn(CRgn* region) {
    return SelectClipRgn(region, RGN_COPY);
}

// Combines a region with the clip. The clip is kept in device coordinates and the region is taken
// as it is, without mapping. A null region removes the clip, but only with RGN_COPY. The result
// describes what is visible after the device limits are applied too, not the clip by itself.
int CDC::SelectClipRgn(CRgn* region, int mode) {
    if (!m_data)
        return ERROR;
    DCData& d = *m_data;
    if (!region) {
        if (mode != RGN_COPY)
            return ERROR;
        d.a.hasClip = false;
        d.a.clip = RectRegion();
    } else {
        RectRegion r = region->Region();
        // Without a clip, RGN_DIFF has nothing to subtract from, so the device bounds stand in for
        // it.
        if (mode == RGN_COPY || !d.a.hasClip)
            d.a.clip = mode == RGN_DIFF
                           ? RectRegion::Combine(RectRegion(DeviceBounds(d)), r, RGN_DIFF)
                           : r;
        else
            d.a.clip = RectRegion::Combine(d.a.clip, r, mode);
        d.a.hasClip = true;
    }
    return Visible(d).Complexity();
}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
    if (!m_data)
        return ERROR;
    CRect rc(l, t, r, b);
    // Unlike the region in SelectClipRgn, the corners are logical. They are converted now, so
    // changing the mapping mode later does not move the clip.
    LPtoDP(&rc);
    rc.NormalizeRect();
    DCData& d = *m_data;
    RectRegion add(rc);
    d.a.clip = d.a.hasClip ? RectRegion::Combine(d.a.clip, add, RGN_AND) : add;
    d.a.hasClip = true;
    return Visible(d).Complexity();
}

int CDC::ExcludeClipRect(int l, int t, int r, int b) {
    if (!m_data)
        return ERROR;
    CRect rc(l, t, r, b);
    LPtoDP(&rc);
    rc.NormalizeRect();
    DCData& d = *m_data;
    // The large rectangle stands for an unlimited clip, so that there is something to cut the hole
    // from.
    RectRegion base = d.a.hasClip ? d.a.clip : RectRegion(RECT{-32768, -32768, 32767, 32767});
    d.a.clip = RectRegion::Combine(base, RectRegion(rc), RGN_DIFF);
    d.a.hasClip = true;
    return Visible(d).Complexity();
}

int CDC::OffsetClipRgn(int dx, int dy) {
    if (!m_data)
        return ERROR;
    // The offset is a logical distance: in modes where y grows upwards a
    // positive dy moves the region up the page, not down.
    POINT ends[2] = {{0, 0}, {dx, dy}};
    // Mapping both ends and subtracting cancels the origins but keeps the direction. In
    // MM_LOMETRIC at 96 dots per inch a dy of 254 moves the clip by -96 pixels. The LPSIZE
    // overload would lose that sign.
    LPtoDP(ends, 2);
    if (m_data->a.hasClip)
        m_data->a.clip.Offset(ends[1].x - ends[0].x, ends[1].y - ends[0].y);
    return Visible(*m_data).Complexity();
}

int CDC::GetClipBox(LPRECT r) const {
    if (!m_data || !r)
        return ERROR;
    // The box is the bounding rectangle of the visible region, converted back to logical units. It
    // may include hidden parts when the region is not a plain rectangle, which the returned
    // complexity tells the caller.
    RectRegion v = Visible(*m_data);
    CRect box(v.Box());
    DPtoLP(&box);
    box.NormalizeRect();
    *r = box;
    return v.Complexity();
}

BOOL CDC::PtVisible(int x, int y) const {
    if (!m_data)
        return FALSE;
    POINT p{x, y};
    LPtoDP(&p);
    return Visible(*m_data).Contains(p.x, p.y);
}

BOOL CDC::RectVisible(LPCRECT r) const {
    if (!m_data || !r)
        return FALSE;
    CRect rc(r);
    LPtoDP(&rc);
    rc.NormalizeRect();
    return Visible(*m_data).Intersects(rc);
}

namespace {

// Brings back a saved state, the memory DC's bitmap included, so a bitmap
// selected after saving is free for other DCs again.
void RestoreState(DCData& d, const platform::DCAttrs& saved) {
    HGDIOBJ bitmap = saved.savedBitmap;
    std::shared_ptr<gdi::BitmapData> data = saved.savedBitmapData;
    d.a = saved;
    // The bitmap fields have a meaning only in stack entries. They are cleared in the live
    // attributes so that these do not keep a bitmap's data alive after another has been selected.
    d.a.savedBitmap = nullptr;
    d.a.savedBitmapData.reset();
    // If the bitmap has not changed since it was saved, the counts and the surface are already
    // right.
    if (d.kind != DCKind::Memory || !data || data == d.bitmap)
        return;
    if (d.bitmap && !d.bitmap->stock)
        --d.bitmap->selectedIn;
    d.hBitmap = bitmap;
    d.bitmap = data;
    if (!data->stock)
        ++data->selectedIn;
    WrapBitmap(d);
}

} // namespace

// Pushes a copy of the attributes, clip included, and returns its level, starting at 1. The entry
// also shares the selected bitmap's data, so the pixels stay alive for a later restore even if
// another bitmap is selected meanwhile.
int CDC::SaveDC() {
    if (!m_data)
        return 0;
    m_data->saved.push_back(m_data->a);
    m_data->saved.back().savedBitmap = m_data->hBitmap;
    m_data->saved.back().savedBitmapData = m_data->bitmap;
    return static_cast<int>(m_data->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    if (!m_data)
        return FALSE;
    auto& stack = m_data->saved;
    int n = static_cast<int>(stack.size());
    // Negative numbers count back from the newest state: with three saved, -1 is level 3 and -3 is
    // level 1. Zero and levels outside the stack fail and change nothing.
    int level = saved < 0 ? n + 1 + saved : saved;
    if (level < 1 || level > n)
        return FALSE;
    RestoreState(*m_data, stack[level - 1]);
    // The restored level goes too, along with any saved after it: restoring level 2 of 3 leaves
    // one.
    stack.resize(level - 1);
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    const DCData* d = m_data;
    // The attribute DC answers when one is set. It is looked up again on every call, so if it has
    // been deleted since, the DC's own caps are used.
    if (d && d->attrib && d->attrib != m_hDC)
        if (DCData* a = platform::DCTable::Get(d->attrib))
            d = a;
    if (!d)
        return 0;
    const auto& c = d->caps;
    switch (index) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return c.technology;
    case HORZSIZE:
        // Pixels to millimetres at 25.4 to the inch: 640 pixels at 96 dots per inch give 169.
        return Round(c.horzRes * 25.4 / c.dpiX);
    case VERTSIZE:
        return Round(c.vertRes * 25.4 / c.dpiY);
    case HORZRES:
        return c.horzRes;
    case VERTRES:
        return c.vertRes;
    case BITSPIXEL:
        // A memory DC answers for the bitmap it holds, so the result can change with each
        // selection.
        return d->kind == DCKind::Memory && d->bitmap && d->bitmap->bitsPixel == 1 ? 1
                                                                                   : c.bitsPixel;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return -1;
    case NUMFONTS:
        return 0;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of the 36 by 36 aspect: the square root of 2592, rounded.
        return 51;
    case LOGPIXELSX:
        return c.dpiX;
    case LOGPIXELSY:
        return c.dpiY;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_STRETCHDIB | RC_SCALING;
    case PHYSICALWIDTH:
        // The paper measurements are given for raster printers, and for memory DCs made compatible
        // with a printer, which CreateCompatibleDC marks with the same technology. Other devices
        // report 0.
        return c.technology == DT_RASPRINTER ? c.physWidth : 0;
    case PHYSICALHEIGHT:
        return c.technology == DT_RASPRINTER ? c.physHeight : 0;
    case PHYSICALOFFSETX:
        return c.technology == DT_RASPRINTER ? c.offsetX : 0;
    case PHYSICALOFFSETY:
        return c.technology == DT_RASPRINTER ? c.offsetY : 0;
    default:
        return 0;
    }
}

// Lets callers find out whether a log is attached before they build a line for it; Log itself
// drops lines when there is none.
bool CDC::Logging() const {
    return m_data && m_data->log;
}

void CDC::Log(const std::string& line) const {
    if (m_data && m_data->log)
        m_data->log->push_back(line);
}

// ---------------------------------------------------------------------------
// Free functions

HDC CreateCompatibleDC(HDC hdc) {
    CDC dc;
    if (!dc.CreateCompatibleDC(CDC::FromHandle(hdc)))
        return nullptr;
    return dc.Detach(); // the handle owns itself until DeleteDC
}

BOOL DeleteDC(HDC hdc) {
    platform::DCData* d = platform::DCTable::Get(hdc);
    if (!d)
        return FALSE;
    if (d->owner)
        return d->owner->DeleteDC();
    // A handle that owns itself (made here, or detached from its object);
    // a stand-in made by FromHandle owns nothing and deletes nothing.
    std::unique_ptr<CDC> self = std::move(d->temporary);
    return self ? self->DeleteDC() : FALSE;
}

// Works on handles by way of their objects. Null means a bad handle or a refused selection; for a
// region the number returned is not a handle and must not be selected back.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    CDC* dc = CDC::FromHandle(hdc);
    CGdiObject* o = CGdiObject::FromHandle(object);
    if (!dc || !o)
        return nullptr;
    // A region becomes the clip region; the answer is its complexity.
    if (o->GetObjectType() == OBJ_REGION)
        return reinterpret_cast<HGDIOBJ>(
            static_cast<intptr_t>(dc->SelectClipRgn(static_cast<CRgn*>(o))));
    CGdiObject* old = dc->SelectObject(o);
    return old ? old->m_hObject : nullptr;
}

int GetDeviceCaps(HDC hdc, int index) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->GetDeviceCaps(index) : 0;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground) {
    CDC* dc = CDC::FromHandle(hdc);
    CPalette* old =
        dc ? dc->SelectPalette(CPalette::FromHandle(palette), forceBackground) : nullptr;
    return old ? static_cast<HPALETTE>(old->m_hObject) : nullptr;
}

UINT RealizePalette(HDC hdc) {
    CDC* dc = CDC::FromHandle(hdc);
    // GDI_ERROR marks a bad handle, since 0 is the normal answer here.
    return dc ? dc->RealizePalette() : GDI_ERROR;
}

// This and the functions below find the CDC and pass the call on, so handle and object callers
// change the same attributes. An unknown handle gives the same value as a CDC without a DC.
COLORREF SetTextColor(HDC hdc, COLORREF c) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->SetTextColor(c) : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF c) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->SetBkColor(c) : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->SetBkMode(mode) : 0;
}
