#include "platform/gdi/CGdiObject.h"

#include <cstring>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/internal/GdiHandleTable.h"

CGdiObject::~CGdiObject() {
    // A stand-in made by FromHandle does not own the handle.
    auto d = GdiHandleTable::Get(m_hObject);
    if (d && d->owner == this)
        DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    auto d = GdiHandleTable::Get(h);
    if (!d)
        return nullptr;
    if (d->owner)
        return d->owner;
    if (!d->temporary) {
        CGdiObject* o = nullptr;
        switch (d->type) {
        case OBJ_PEN:
            o = new CPen;
            break;
        case OBJ_BRUSH:
            o = new CBrush;
            break;
        case OBJ_FONT:
            o = new CFont;
            break;
        case OBJ_BITMAP:
            o = new CBitmap;
            break;
        case OBJ_PAL:
            o = new CPalette;
            break;
        case OBJ_REGION:
            o = new CRgn;
            break;
        default:
            o = new CGdiObject;
            break;
        }
        o->m_hObject = h;
        d->temporary.reset(o);
    }
    return d->temporary.get();
}

BOOL CGdiObject::Attach(HGDIOBJ h) {
    auto d = GdiHandleTable::Get(h);
    // A wrapper that already holds a handle is refused; it has to be detached or deleted before it
    // can take another.
    if (!d || m_hObject)
        return FALSE;
    m_hObject = h;
    // Stock objects get no owner, so a wrapper's destructor leaves them alone. A second wrapper on
    // an owned handle can use it but doesn't take ownership.
    if (!d->stock && !d->owner)
        d->owner = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    auto d = GdiHandleTable::Get(h);
    if (d && d->owner == this)
        d->owner = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detach clears m_hObject, so the handle is saved first and the wrapper ends up empty whatever
    // the deletion returns.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int index) {
    HGDIOBJ h = GdiHandleTable::Stock(index);
    return h ? Attach(h) : FALSE;
}

int CGdiObject::GetObject(int count, LPVOID buffer) const {
    return ::GetObject(m_hObject, count, buffer);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

HGDIOBJ GetStockObject(int index) {
    return GdiHandleTable::Stock(index);
}

BOOL DeleteObject(HGDIOBJ h) {
    auto d = GdiHandleTable::Get(h);
    if (!d)
        return FALSE;
    // Deleting a stock object reports success but keeps the record, as it is shared.
    if (d->stock)
        return TRUE;
    // The stand-in goes with the handle; an owning object only forgets it.
    if (d->owner)
        d->owner->m_hObject = nullptr;
    d->owner = nullptr;
    return GdiHandleTable::Remove(h) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ h) {
    auto d = GdiHandleTable::Get(h);
    return d ? d->type : 0;
}

int GetObject(HGDIOBJ h, int count, LPVOID buffer) {
    auto d = GdiHandleTable::Get(h);
    if (!d)
        return 0;
    // A null buffer asks for the size needed. A buffer that is too small gets nothing, not a
    // partial copy, and the result is 0.
    auto copy = [&](const void* src, int size) {
        if (!buffer)
            return size;
        if (count < size)
            return 0;
        std::memcpy(buffer, src, size);
        return size;
    };
    switch (d->type) {
    case OBJ_PEN:
        return copy(&static_cast<gdi::PenData&>(*d).pen, sizeof(LOGPEN));
    case OBJ_BRUSH:
        return copy(&static_cast<gdi::BrushData&>(*d).brush, sizeof(LOGBRUSH));
    case OBJ_FONT:
        return copy(&static_cast<gdi::FontData&>(*d).font, sizeof(LOGFONT));
    case OBJ_PAL: {
        // For a palette the data is just its entry count as a WORD, not the colours.
        WORD n = static_cast<WORD>(static_cast<gdi::PaletteData&>(*d).entries.size());
        return copy(&n, sizeof(WORD));
    }
    case OBJ_BITMAP: {
        auto& b = static_cast<gdi::BitmapData&>(*d);
        BITMAP bm{};
        bm.bmWidth = b.width;
        bm.bmHeight = b.height;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b.bitsPixel);
        // Rows are rounded up to whole 16-bit words: 3 pixels of 24 bits give (72 + 15) / 16 = 5
        // words, or 10 bytes.
        bm.bmWidthBytes = ((b.width * b.bitsPixel + 15) / 16) * 2;
        return copy(&bm, sizeof(BITMAP));
    }
    default:
        return 0;
    }
}
