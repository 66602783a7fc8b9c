// Tiles a named background picture over a window's client area, the first
// tile at its top left: the backdrop of the program's dialogs and views.
#pragma once

#include "platform/core/WinTypes.h"

class CBMPImage;
class CDC;
class CWnd;

// FALSE when there is no picture, or one of no size (the caller erases as
// usual). `transparent`: the picture's magenta parts leave what is below.
bool TileBackground(CWnd* window, CDC* dc, CBMPImage& picture, bool transparent = false);
