/*
 * Builds fonts as records in the handle table. The free functions store a copy of a LOGFONT and
 * return its handle; the CFont members pass that handle to Attach, so a null one comes back as
 * FALSE. The point-size pair first turns tenths of a point into a logical height for the DC, then
 * takes the same route.
 */
#include "platform/gdi/CFont.h"

#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/internal/GdiHandleTable.h"

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return nullptr;
    auto f = std::make_shared<gdi::FontData>();
    f->font = *font;
    // The caller's face name may fill the array with no terminator, so one is forced on the stored
    // copy.
    f->font.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(GdiHandleTable::Add(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    return Attach(::CreateFontIndirect(font));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline,
                               strikeOut, charSet, outPrecision, clipPrecision, quality,
                               pitchAndFamily, face));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR face, CDC* pDC) {
    LOGFONT lf{};
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* pDC) {
    if (!font)
        return FALSE;
    LOGFONT lf = *font;
    // Tenths of a point to device pixels, then to the DC's logical units.
    int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // Adding 360, half the divisor, rounds to the nearest pixel: size 120 at 96 dpi is (11520 +
    // 360) / 720 = 16. The product is taken in 64 bits so that a large size can't overflow.
    POINT pt{0, static_cast<LONG>((static_cast<long long>(lf.lfHeight) * dpi + 360) / 720)};
    POINT org{0, 0};
    if (pDC) {
        pDC->DPtoLP(&pt);
        pDC->DPtoLP(&org);
    }
    // Subtracting the converted origin leaves only the scale. With a viewport origin of 50 in
    // MM_TEXT, 16 and 0 become -34 and -50, still 16 apart.
    LONG h = pt.y - org.y;
    // An upward axis makes h negative, hence the absolute value; a negative lfHeight asks for
    // character height, not cell height.
    lf.lfHeight = -(h < 0 ? -h : h);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* font) const {
    return GetObject(sizeof(LOGFONT), font);
}
