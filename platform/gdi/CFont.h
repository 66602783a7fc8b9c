/*
 * Wraps a font handle in an object that can create the font and read its LOGFONT back. Creation
 * ends in CGdiObject::Attach, so it returns FALSE if no font was made or the object already holds
 * a handle.
 */
#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Forward.h"

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT h) { return static_cast<CFont*>(CGdiObject::FromHandle(h)); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR face);
    // pointSize in tenths of a point; the height follows the DC's vertical
    // resolution (the screen's when pDC is null).
    BOOL CreatePointFont(int pointSize, LPCTSTR face, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* pDC = nullptr);
    // Returns sizeof(LOGFONT), or 0 for an unknown handle.
    int GetLogFont(LOGFONT* font) const;
};

HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);
