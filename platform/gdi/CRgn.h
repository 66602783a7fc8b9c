/*
 * Wraps a region handle in an object and declares the matching free functions. Creation methods
 * attach a new handle, the others work on the data behind it, and the static shape functions
 * compute plain areas without any handle.
 */
#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/RectRegion.h"

class CRgn : public CGdiObject {
public:
    // The cast is unchecked, so the handle has to be a region's.
    static CRgn* FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }
    // Lets the object be passed straight to the free functions below, which take handles.
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreateRectRgnIndirect(LPCRECT r);
    BOOL CreateEllipticRgn(int l, int t, int r, int b);
    BOOL CreateEllipticRgnIndirect(LPCRECT r);
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    BOOL CreateFromRegion(const RectRegion& region);
    void SetRectRgn(int l, int t, int r, int b);
    // The pointer is read without a test, so it must not be null.
    void SetRectRgn(LPCRECT r) { SetRectRgn(r->left, r->top, r->right, r->bottom); }
    // Returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* src);
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    int GetRgnBox(LPRECT r) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT r) const;
    // The area itself, empty for a region without a handle.
    RectRegion Region() const;

    // Corners must already be in order here; the creation methods sort them first.
    static RectRegion Ellipse(const RECT& r);
    static RectRegion RoundRect(const RECT& r, int w, int h);
    static RectRegion Polygon(const POINT* points, int count, int fillMode);
};

HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreateRectRgnIndirect(LPCRECT r);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int GetRgnBox(HRGN h, LPRECT r);
BOOL PtInRegion(HRGN h, int x, int y);
