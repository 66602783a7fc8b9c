// Icons and cursors as pictures: a colour image and a monochrome mask of the
// same size.  Drawing ANDs the mask onto the target, then XORs the image:
// mask 1 with image black leaves the target showing, mask 0 puts the image
// there, mask 1 with a colour inverts the target by it.
//
// Icon resources of the program and its modules are .ico files (a directory
// of images, each a DIB of twice the icon's height holding the image and
// then its mask); IconFromIco picks the image nearest the wanted size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiDefs.h"

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

namespace platform {

// A .ico (or .cur) file's bytes; the image whose width is nearest `size`
// wins, the one with more colours among equals.  Damaged data gives null
// with `error` saying why.
HICON IconFromIco(const void* data, size_t size, int wantedSize, std::string* error = nullptr);
// The icon's image as 0xAARRGGBB pixels, top row first: opaque where the
// mask is clear, fully transparent where it is set (a desktop's window
// icon).  False, with nothing filled in, for a handle that is no icon.
bool IconPixels(HICON icon, int& width, int& height, std::vector<uint32_t>& argb);

} // namespace platform

// The bitmaps are copied: the caller keeps and deletes its own.  A null
// colour bitmap means a monochrome icon whose mask is twice the height, the
// AND half on top of the XOR half.
HICON CreateIconIndirect(PICONINFO info);
// Fills in copies of the icon's bitmaps, which the caller deletes.
BOOL GetIconInfo(HICON icon, PICONINFO info);
BOOL DestroyIcon(HICON icon);
HICON CopyIcon(HICON icon);
// One image of an icon resource: a DIB header with twice the height, the
// colour table, the image bits and the mask bits.  For cursors the data
// starts with the hot spot (two 16-bit values).
HICON CreateIconFromResource(const BYTE* bits, DWORD size, BOOL icon, DWORD version);
// At the system icon size, as the window system draws icons.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// cx or cy 0: the icon's own size, or the system size with DI_DEFAULTSIZE.
// The step and flicker-free brush are not used.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree,
                UINT flags);
