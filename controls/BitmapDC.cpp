/*
 * Selects the bitmap, then puts the old object back before DeleteDC.
 */
#include "controls/BitmapDC.h"

BitmapDC::BitmapDC(HDC like, HBITMAP bitmap)
    : dc(CreateCompatibleDC(like)), old(SelectObject(dc, bitmap)) {}

BitmapDC::~BitmapDC() {
    SelectObject(dc, old);
    DeleteDC(dc);
}
