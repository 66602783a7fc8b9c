// Tiles a named background picture over a dialog's client area.
#pragma once

class CBMPImage;
class CDC;
class CWnd;

// FALSE when there is no picture (the caller erases as usual).
bool TileBackground(CWnd* window, CDC* dc, CBMPImage& picture);
