// A memory DC like another that holds one bitmap for as long as it lives.
#pragma once

#include "platform/gdi/CDC.h"

struct BitmapDC {
    HDC dc;
    HGDIOBJ old;

    BitmapDC(HDC like, HBITMAP bitmap);
    ~BitmapDC();
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
};
