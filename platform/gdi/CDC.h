// Device context: everything the program draws goes through one of these.
//
// Kinds of DC and where their output goes:
//  - window DCs (CPaintDC, CClientDC, CWindowDC, written by the window
//    layer) attach to the virtual screen, one cairo image surface that the
//    window layer owns;
//  - memory DCs (CreateCompatibleDC) draw into the bitmap selected into
//    them; they measure like the DC they are compatible with (a window or a
//    printer);
//  - printer DCs (CreateDC with a printer name) write pages to a PDF file and
//    raw bytes to the printer's sink, see PrinterSettings.h;
//  - information contexts (CreateIC) and the recording DC (CRecordingDC)
//    measure but draw nothing; the recording DC logs every call instead.
//
// Contract with the window layer:
//    AttachToSurface(surface, deviceOrigin, deviceClip) makes the DC draw on
//    `surface` (CAIRO_FORMAT_RGB24 or ARGB32, not owned; the caller keeps it
//    alive until DetachFromSurface or DeleteDC).  Device coordinate (0,0) is
//    `deviceOrigin` on the surface: the client or window origin on the
//    screen.  `deviceClip`, in surface pixels, is the visible part of the
//    window or its update region; no drawing leaves it, whatever the DC's own
//    clip region says.  The DC's own clip (SelectClipRgn and friends) stays
//    in device coordinates, relative to the origin, as the program expects.
//    SetDeviceClip changes the device clip of an attached DC (null: whole
//    surface).  Pixels are written in place; after drawing the window layer
//    may present the surface whenever it likes.
//
// Handles: m_hDC is the handle of the DC's state; FromHandle finds the CDC
// that owns a handle or makes a stand-in that lives as long as the handle.
// A handle detached from the CDC that made it owns itself until ::DeleteDC;
// DeleteDC on a CDC deletes its handle even when it was only attached.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/Forward.h"
#include "platform/gdi/PrinterDefs.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {
struct DCData;
} // namespace platform

class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC h);
    BOOL Attach(HDC h);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    // A printer from the program's printer settings, by name (`device`);
    // null or empty names the default printer.  The driver is accepted and
    // ignored.  A port that is a file name (not "LPT1:", "FILE:" and the
    // like) prints to that file, unless StartDoc names another output.
    BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR port, const DEVMODE* init);
    BOOL CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR port, const DEVMODE* init);
    // A screen DC with no surface: measures like the screen, draws nothing.
    BOOL CreateScreenIC();
    BOOL DeleteDC();
    // Measuring goes to the attribute DC and drawing to the output DC; by
    // default both are this DC.  Print preview measures with the printer.
    void SetAttribDC(HDC h);
    void ReleaseAttribDC() { SetAttribDC(nullptr); }
    BOOL IsPrinting() const { return m_bPrinting; }

    // --- window layer ---
    BOOL AttachToSurface(cairo_surface_t* surface, POINT deviceOrigin, const RECT* deviceClip);
    BOOL AttachToSurface(cairo_surface_t* surface, POINT deviceOrigin, const CRgn* deviceClip);
    void SetDeviceClip(const RECT* deviceClip);
    void SetDeviceClip(const CRgn* deviceClip);
    void DetachFromSurface();

    // --- objects ---
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    // --- attributes ---
    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    CPoint GetBrushOrg() const;
    COLORREF GetNearestColor(COLORREF c) const;

    // --- mapping ---
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT r) const;
    void LPtoDP(LPSIZE s) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT r) const;
    void DPtoLP(LPSIZE s) const;

    // --- clipping (region coordinates are device units) ---
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(LPCRECT r) {
        return IntersectClipRect(r->left, r->top, r->right, r->bottom);
    }
    int ExcludeClipRect(int l, int t, int r, int b);
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int OffsetClipRgn(int dx, int dy);
    // Logical coordinates.
    int GetClipBox(LPRECT r) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
    BOOL RectVisible(LPCRECT r) const;

    int SaveDC();
    BOOL RestoreDC(int saved);
    int GetDeviceCaps(int index) const;

    // --- lines and shapes ---
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const INT* counts, int polygons);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h);
    BOOL RoundRect(LPCRECT r, POINT p) {
        return RoundRect(r->left, r->top, r->right, r->bottom, p.x, p.y);
    }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    void FillRect(LPCRECT r, CBrush* brush);
    void FillSolidRect(LPCRECT r, COLORREF c);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    void FrameRect(LPCRECT r, CBrush* brush);
    void InvertRect(LPCRECT r);
    void DrawFocusRect(LPCRECT r);
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h);
    BOOL InvertRgn(CRgn* region);
    BOOL PaintRgn(CRgn* region);
    COLORREF SetPixel(int x, int y, COLORREF c);
    COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
    BOOL SetPixelV(int x, int y, COLORREF c) { return SetPixel(x, y, c) != CLR_INVALID; }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
    BOOL FloodFill(int x, int y, COLORREF border);
    BOOL ExtFloodFill(int x, int y, COLORREF c, UINT type);

    // --- text (Windows-1252 bytes) ---
    BOOL TextOut(int x, int y, LPCTSTR s, int count);
    BOOL TextOut(int x, int y, const CString& s) { return TextOut(x, y, s, s.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCTSTR s, UINT count, LPINT dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString& s, LPINT dx) {
        return ExtTextOut(x, y, options, r, s, s.GetLength(), dx);
    }
    CSize TabbedTextOut(int x, int y, LPCTSTR s, int count, int tabs, LPINT tabStops,
                        int tabOrigin);
    CSize TabbedTextOut(int x, int y, const CString& s, int tabs, LPINT tabStops, int tabOrigin) {
        return TabbedTextOut(x, y, s, s.GetLength(), tabs, tabStops, tabOrigin);
    }
    int DrawText(LPCTSTR s, int count, LPRECT r, UINT format);
    int DrawText(const CString& s, LPRECT r, UINT format) {
        return DrawText(s, s.GetLength(), r, format);
    }
    CSize GetTextExtent(LPCTSTR s, int count) const;
    CSize GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR s, int count) const { return GetTextExtent(s, count); }
    CSize GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
    CSize GetTabbedTextExtent(LPCTSTR s, int count, int tabs, LPINT tabStops) const;
    CSize GetTabbedTextExtent(const CString& s, int tabs, LPINT tabStops) const {
        return GetTabbedTextExtent(s, s.GetLength(), tabs, tabStops);
    }
    BOOL GetTextMetrics(LPTEXTMETRIC tm) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC tm) const { return GetTextMetrics(tm); }
    BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const;
    BOOL GetOutputCharWidth(UINT first, UINT last, LPINT widths) const {
        return GetCharWidth(first, last, widths);
    }
    BOOL GetCharABCWidths(UINT first, UINT last, LPABC abc) const;
    int GetTextFace(int count, LPTSTR face) const;
    int GetTextFace(CString& face) const;

    // --- bitmaps ---
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                    DWORD rop);
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
    int StretchDIBits(int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc,
                      const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    int SetDIBitsToDevice(int x, int y, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan,
                          UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
    BOOL ScrollDC(int dx, int dy, LPCRECT scroll, LPCRECT clip, CRgn* update, LPRECT updateRect);
    // Icons and cursors (Icon.h): at the system icon size, or at cx by cy
    // (0: the icon's own size, or the system's with DI_DEFAULTSIZE).
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
    BOOL DrawIconEx(int x, int y, HICON icon, int cx, int cy, UINT flags);

    // --- printing ---
    int StartDoc(LPDOCINFO info);
    int StartDoc(LPCTSTR docName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int SetAbortProc(ABORTPROC proc);
    int Escape(int escape, int count, LPCSTR in, LPVOID out);
    // The PDF file the current or last document went to.
    CString GetOutputFileName() const;
    // The file, in the program's path form, that the last finished document
    // left in the printer's own folder; "" when it went to a queue, to a
    // file the program named, or did not finish.
    CString GetPrintoutFile() const;

    platform::DCData* Data() const { return m_data; }

protected:
    // Builds a DC with this state and takes it over (recording DC, preview).
    void Adopt(platform::DCData* data);
    void Log(const std::string& line) const;
    bool Logging() const;

private:
    platform::DCData* m_data = nullptr;
    bool m_ownsHandle = false;
    CGdiObject* SelectHandle(HGDIOBJ h);
    void DeviceBoxOf(int x, int y, int w, int h, int* dx, int* dy, int* dw, int* dh) const;
    // BitBlt (`stretch` false, the source's size the destination's) and StretchBlt.
    BOOL SourceBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                   bool stretch, DWORD rop);
    static BOOL BltFrom(platform::DCData& d, platform::DCData& s, int dx, int dy, int dw, int dh,
                        int sx, int sy, int sw, int sh, DWORD rop);
};

// Free-function forms for code that holds bare handles.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
int GetDeviceCaps(HDC hdc, int index);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF SetBkColor(HDC hdc, COLORREF c);
int SetBkMode(HDC hdc, int mode);
BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
int FillRect(HDC hdc, LPCRECT r, HBRUSH brush);
int DrawText(HDC hdc, LPCSTR s, int count, LPRECT r, UINT format);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR s, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT r, LPCSTR s, UINT count, LPINT dx);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR s, int count, LPSIZE size);
int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int StartDoc(HDC hdc, const DOCINFO* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);
int Escape(HDC hdc, int escape, int count, LPCSTR in, LPVOID out);
