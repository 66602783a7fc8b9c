// The logical font a print module's font description stands for.  The
// preview makes its page fonts from it, and the benchmark's direct cairo
// drawing resolves the same faces.
#pragma once

#include <cstring>

#include "interfaces/CPrintModule.h"
#include "platform/gdi/GdiDefs.h"

inline LOGFONT LogFontOf(const FontDescription& fd) {
    LOGFONT lf{};
    lf.lfHeight = fd.height;
    lf.lfWidth = fd.width;
    lf.lfEscapement = fd.escapement;
    lf.lfOrientation = fd.orientation;
    lf.lfWeight = fd.weight;
    lf.lfItalic = fd.italic;
    lf.lfUnderline = fd.underline;
    lf.lfStrikeOut = fd.strikeOut;
    lf.lfCharSet = fd.charSet;
    lf.lfOutPrecision = fd.outPrecision;
    lf.lfClipPrecision = fd.clipPrecision;
    lf.lfQuality = fd.quality;
    lf.lfPitchAndFamily = fd.pitchAndFamily;
    if (fd.faceName)
        std::strncpy(lf.lfFaceName, fd.faceName, sizeof lf.lfFaceName - 1);
    return lf;
}
