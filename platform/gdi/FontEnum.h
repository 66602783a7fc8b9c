// Font enumeration: the faces a program may ask for, with their metrics at
// a reference size on the given device.  Every face is a TrueType (or, for
// added bitmap fonts, raster) face; printers offer no device fonts, so code
// that looks for one falls back to a TrueType face.
#pragma once

#include "platform/gdi/GdiDefs.h"

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040
#define LF_FULLFACESIZE 64
#define OUT_STROKE_PRECIS 3
#define CLIP_STROKE_PRECIS 2

// TEXTMETRIC followed by what enumeration adds.
struct NEWTEXTMETRICA : TEXTMETRICA {
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};
typedef NEWTEXTMETRICA NEWTEXTMETRIC;

struct ENUMLOGFONTA {
    LOGFONT elfLogFont;
    BYTE elfFullName[LF_FULLFACESIZE];
    BYTE elfStyle[LF_FACESIZE];
};
typedef ENUMLOGFONTA ENUMLOGFONT;

// The LOGFONT is the start of an ENUMLOGFONT and the TEXTMETRIC the start
// of a NEWTEXTMETRIC, as callbacks expect.  Returning 0 stops.
typedef int (*FONTENUMPROC)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType,
                            LPARAM data);

// family null: one call per family (its regular style).  Otherwise one call
// per style of that family, matched without regard to case.  Returns the
// callback's last answer, 1 when it was never called.
int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM data);
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM data);
