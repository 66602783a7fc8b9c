// Draws the text lines of a print record on a device context: the page is
// mapped to 8 by 11 inches, a fixed-pitch Courier the device offers (else
// the TrueType "Courier New") is chosen, and each run of characters takes
// the font its attribute byte asks for.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiDefs.h"

class CDC;
class CPrintRecord;

// target is the framework's device context when previewing or printing
// through the view, null when the engine prints directly (pages are then
// started and ended here).  0 when a font cannot be made, a page cannot be
// started or ended, or the user aborts.
BOOL PrintTextRecord(HDC dc, CPrintRecord* record, CDC* target, BOOL paginate);

// The font search: the wanted logical font is replaced by the widest font
// of the device whose width lies within a tenth of the wanted one; FALSE
// when none qualifies.
BOOL FindPrinterFont(HDC dc, LOGFONT& wanted);
