// Bitmaps keep their pixels as 32-bit colour whatever their depth; depth 1
// marks a monochrome bitmap, whose pixels are only black or white and which
// raster operations convert to and from colour by the DCs' colours.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CSize.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Forward.h"

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP h) {
        return static_cast<CBitmap*>(CGdiObject::FromHandle(h));
    }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // bits: rows of `bitsPixel` bits, each row padded to 16 bits (device
    // bitmap layout); 1, 4, 8, 24 and 32 bits per pixel are taken.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bm);
    // Monochrome when the DC is a memory DC that holds a monochrome bitmap,
    // as the window system does; colour otherwise.
    BOOL CreateCompatibleBitmap(CDC* pDC, int width, int height);
    BOOL CreateDiscardableBitmap(CDC* pDC, int width, int height) {
        return CreateCompatibleBitmap(pDC, width, height);
    }
    // Device-independent bitmap (1, 4, 8, 24 or 32 bits, BI_RGB) with its
    // colour table; bottom-up unless the height is negative.  A one-bit
    // black-and-white image becomes a monochrome bitmap.
    BOOL CreateFromDIB(const BITMAPINFO* info, const void* bits);
    // A bitmap resource of the resource module (then the program); one-bit
    // black-and-white bitmaps load as monochrome.
    BOOL LoadBitmap(LPCTSTR name);
    BOOL LoadBitmap(UINT id);
    // A packed DIB: header, colour table and bits in one block, as bitmap
    // resources and the clipboard hold them.
    BOOL LoadPackedDib(const void* data, size_t size, std::string* error = nullptr);
    // Reads a .bmp file; a damaged file fails with `error` set.
    BOOL LoadBmpFile(const char* path, std::string* error = nullptr);
    BOOL LoadBmpData(const void* data, size_t size, std::string* error = nullptr);
    BOOL SaveBmpFile(const char* path) const;
    int GetBitmap(BITMAP* bm) const;
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
    CSize GetBitmapDimension() const { return m_dimension; }
    CSize SetBitmapDimension(int w, int h) {
        CSize old = m_dimension;
        m_dimension = CSize(w, h);
        return old;
    }

private:
    CSize m_dimension;
};

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// Copies rows [start, start+lines) of the bitmap out as a DIB in the format
// `info` asks for (1, 4, 8, 24 or 32 bits); fills in the header and colour
// table when bits is null.  Colour to 1/4/8 bits takes the nearest entry of
// the colour table.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
              UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);

#define IMAGE_BITMAP 0
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADFROMFILE 0x0010
#define LR_CREATEDIBSECTION 0x2000
// Only bitmaps from files are loaded here; resources go through the
// resource layer.
HANDLE LoadImage(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags);
