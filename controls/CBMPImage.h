// One picture held for drawing: a device-dependent bitmap with its size, its
// colour count (2, 16 or 256) and, for pictures loaded with one, its palette.
// It draws plainly, stretched, or with one colour transparent (magenta
// everywhere in the program).  Loads never trust the picture's header: a
// damaged or true-colour picture fails and leaves the holder empty.
//
// A picture loaded from a packed DIB (a resource with its palette, a file)
// keeps its stored bits, a byte or less a pixel, and draws parts of itself
// with a transparent colour straight from them; the device bitmap, four
// bytes a pixel, is made only when asked for or for a drawing the bits do
// not serve.  Windows hold many pictures (a start page's strips of frames,
// its hidden pieces) of which a run shows a part or nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiDefs.h"

class CDC;

class CBMPImage {
public:
    CBMPImage() = default;
    CBMPImage(const CBMPImage&) = delete;
    CBMPImage& operator=(const CBMPImage&) = delete;
    virtual ~CBMPImage() { Free(); }

    void Free();
    // Takes `bitmap` (owned from now on) in place of the picture, keeping the
    // palette; the transparency mask is made again at the next use.
    void ReplaceBitmap(HBITMAP bitmap, int width, int height);

    // A bitmap resource of the module, with a palette built from its colour
    // table; plainly through the system's bitmap loader.
    BOOL LoadResourceWithPalette(HMODULE module, LPCTSTR name);
    BOOL LoadResourcePlain(HMODULE module, LPCTSTR name);
    // A .bmp file (a Windows-style path), with or without a palette.
    BOOL LoadFile(LPCTSTR path);
    BOOL LoadFilePlain(LPCTSTR path);

    void Draw(CDC* pDC, int x, int y, int width, int height, int xSrc, int ySrc,
              BOOL stretch = FALSE);
    // Pixels of the key colour let the target show through.  The first call
    // makes the mask and blackens those pixels in the picture for good.
    void DrawTransparent(CDC* pDC, int x, int y, int width, int height, int xSrc, int ySrc,
                         COLORREF key, COLORREF reserved = 0, BOOL stretch = FALSE);

    BOOL IsEmpty() const {
        return m_hBitmap == nullptr && m_pending.empty() && m_deferred.module == nullptr;
    }
    // The device bitmap, made from the stored bits at the first call.
    HBITMAP GetBitmap() const;
    HPALETTE GetPalette() const { return m_hPalette; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetColorCount() const { return m_nColors; }

private:
    // The steps over a packed DIB (header, colour table, bits) of `size`
    // bytes: header and sizes, palette, bitmap.
    BOOL ReadHeader(const BYTE* dib, size_t size);
    BOOL MakePalette(const BYTE* dib);
    BOOL MakeBitmap(const BYTE* dib) const;
    // The same of `rows` rows from `firstRow` (counted from the top) only,
    // of a picture stored bottom row first.
    BOOL MakeBitmapOfRows(const BYTE* dib, int firstRow, int rows) const;
    BOOL MakeBitmapFrom(const BITMAPINFO* info, const BYTE* bits) const;
    // The bitmap from the bits kept since the load; a picture whose bits
    // will not make one is empty from then on.
    void Realize() const;
    // Reads the bits of a library picture loaded without them; a picture
    // whose resource is gone by then is empty from then on.
    void ReadDeferred() const;
    BOOL LoadPackedDib(const BYTE* dib, size_t size, BOOL withPalette);
    // The same, from a copy of the packed DIB already made.
    BOOL LoadAlignedDib(std::vector<DWORD> aligned, size_t size, BOOL withPalette);
    BOOL LoadFromFile(LPCTSTR path, BOOL withPalette);
    BOOL MakeMask(COLORREF key);
    // The mask from the stored bits of a picture not made into a bitmap yet,
    // its key-coloured table entries turned black; false where only the
    // bitmap can say (a top-down picture, a pixel past the table).
    bool MaskFromDib(COLORREF key);
    // A monochrome bitmap of the part of the mask at (x, y), `width` by
    // `height` inside the picture, for as long as one drawing needs it.
    HBITMAP MaskPart(int x, int y, int width, int height) const;

    mutable HBITMAP m_hBitmap = nullptr;
    HPALETTE m_hPalette = nullptr;
    // The mask of a picture with a plain colour key, 1 bit a pixel in rows of
    // whole 16-bit words (as CreateBitmap reads them): a monochrome device
    // bitmap would take 32 bits a pixel for as long as the picture lives.
    std::vector<BYTE> m_maskBits;
    // The mask made by blits, for keys and pictures the bits above cannot
    // serve.
    HBITMAP m_hMask = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nColors = 0;
    mutable size_t m_nBitsOffset = 0; // where the pixel bits start in the packed DIB
    // The packed DIB (aligned for its header's fields) of a picture not made
    // into a bitmap yet.
    mutable std::vector<DWORD> m_pending;
    // A module's picture whose header and palette are read but whose bits
    // are read at their first use: a window loads pictures (the pieces of
    // stages not shown yet) that a run may never draw.  Found again by name,
    // as the module may have gone in between.
    struct Deferred {
        HMODULE module = nullptr;
        std::string name; // empty for a numbered resource
        WORD id = 0;
        size_t size = 0;
    };
    mutable Deferred m_deferred;
};
