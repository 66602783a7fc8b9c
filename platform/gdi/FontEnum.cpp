/*
 * Answers font enumeration from the font engine's list of styles. The list is first narrowed to
 * the wanted styles, then each one left is loaded at a reference size, described as a LOGFONT with
 * metrics, and handed to the callback. Both entry points run through the same code, so they choose
 * and order faces alike. Nothing is kept between calls: the style list is fetched anew for each
 * enumeration.
 */
#include "platform/gdi/FontEnum.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/FontEngine.h"

namespace {

std::string StyleName(bool bold, bool italic) {
    if (bold && italic)
        return "Bold Italic";
    if (bold)
        return "Bold";
    return italic ? "Italic" : "Regular";
}

// The face at twelve points on the device, as enumeration reports it.
bool Describe(HDC hdc, const platform::FaceStyle& f, ENUMLOGFONT* elf, NEWTEXTMETRIC* ntm) {
    // With no device context, or one that reports no resolution, the size is worked out for 96
    // dpi.
    int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (dpi <= 0)
        dpi = 96;
    LOGFONT lf{};
    // Adding 36, half of 72, before dividing rounds to the nearest pixel: 100 dpi gives 1236 / 72
    // = 17, where the exact size is 16.67. The minus sign asks for a character height, not a cell
    // height.
    lf.lfHeight = -(12 * dpi + 36) / 72;
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = f.italic ? 1 : 0;
    // The zeroed struct and the length less one keep the name terminated even when a long family
    // name is cut.
    std::strncpy(lf.lfFaceName, f.family.c_str(), LF_FACESIZE - 1);
    auto fi = platform::FontEngine::Get(lf, lf.lfHeight, 0);
    if (!fi)
        return false;
    *ntm = NEWTEXTMETRIC{};
    ntm->tmAscent = fi->ascent;
    ntm->tmDescent = fi->descent;
    ntm->tmHeight = fi->ascent + fi->descent;
    ntm->tmInternalLeading = fi->internalLeading;
    ntm->tmExternalLeading = fi->externalLeading;
    ntm->tmAveCharWidth = fi->aveCharWidth;
    ntm->tmMaxCharWidth = fi->maxCharWidth;
    ntm->tmWeight = lf.lfWeight;
    ntm->tmDigitizedAspectX = ntm->tmDigitizedAspectY = dpi;
    ntm->tmFirstChar = 0x20;
    ntm->tmLastChar = 0xFF;
    ntm->tmDefaultChar = 0x1F;
    ntm->tmBreakChar = 0x20;
    ntm->tmItalic = lf.lfItalic;
    // The low bit is set for variable pitch, as in TEXTMETRIC.
    ntm->tmPitchAndFamily =
        static_cast<BYTE>((f.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                          (f.scalable ? TMPF_VECTOR | TMPF_TRUETYPE : 0) | f.familyKind);
    ntm->tmCharSet = ANSI_CHARSET;
    ntm->ntmFlags = (f.italic ? NTM_ITALIC : 0) | (f.bold ? NTM_BOLD : 0) |
                    (!f.bold && !f.italic ? NTM_REGULAR : 0);
    ntm->ntmSizeEM = 2048;
    ntm->ntmCellHeight = static_cast<UINT>(ntm->tmHeight);
    ntm->ntmAvgWidth = static_cast<UINT>(ntm->tmAveCharWidth);

    *elf = ENUMLOGFONT{};
    LOGFONT& out = elf->elfLogFont;
    out.lfHeight = ntm->tmHeight;
    out.lfWidth = ntm->tmAveCharWidth;
    out.lfWeight = lf.lfWeight;
    out.lfItalic = lf.lfItalic;
    out.lfCharSet = ANSI_CHARSET;
    out.lfOutPrecision = f.scalable ? OUT_STROKE_PRECIS : OUT_DEFAULT_PRECIS;
    out.lfClipPrecision = f.scalable ? CLIP_STROKE_PRECIS : CLIP_DEFAULT_PRECIS;
    out.lfQuality = DRAFT_QUALITY;
    out.lfPitchAndFamily =
        static_cast<BYTE>((f.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | f.familyKind);
    std::strncpy(out.lfFaceName, f.family.c_str(), LF_FACESIZE - 1);
    std::string style = StyleName(f.bold, f.italic);
    std::string full = f.family + (style == "Regular" ? "" : " " + style);
    std::strncpy(reinterpret_cast<char*>(elf->elfFullName), full.c_str(), LF_FULLFACESIZE - 1);
    std::strncpy(reinterpret_cast<char*>(elf->elfStyle), style.c_str(), LF_FACESIZE - 1);
    return true;
}

} // namespace

int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM data) {
    if (!proc)
        return 0;
    std::vector<platform::FaceStyle> all = platform::FontEngine::Styles();
    std::vector<platform::FaceStyle> chosen;
    auto sameName = [](const std::string& a, const std::string& b) {
        return cp1252::CompareNoCase(a.c_str(), b.c_str()) == 0;
    };
    for (const platform::FaceStyle& f : all) {
        if (family && !sameName(f.family, family))
            continue;
        // With no family given, the styles of one family share one place in `chosen`: if Bold is
        // listed before Regular, Regular takes over its place, and a family without a regular
        // style keeps the first one listed. With a family given, only a repeat of the same bold
        // and italic pair is dropped.
        bool seen = false;
        for (platform::FaceStyle& c : chosen) {
            if (!sameName(c.family, f.family))
                continue;
            if (!family) {
                // One call per family: its regular style when it has one.
                if (c.bold || c.italic)
                    if (!f.bold && !f.italic)
                        c = f;
                seen = true;
            } else if (c.bold == f.bold && c.italic == f.italic) {
                seen = true;
            }
        }
        if (!seen)
            chosen.push_back(f);
    }
    // Stays 1 when no face matches or none can be loaded; a face that fails to load is passed over
    // without a call.
    int answer = 1;
    for (const platform::FaceStyle& f : chosen) {
        // These last for one turn of the loop, so a callback that wants to keep the data must copy
        // it.
        ENUMLOGFONT elf;
        NEWTEXTMETRIC ntm;
        if (!Describe(hdc, f, &elf, &ntm))
            continue;
        answer = proc(&elf.elfLogFont, static_cast<const TEXTMETRIC*>(&ntm),
                      f.scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, data);
        if (answer == 0)
            break;
    }
    return answer;
}

int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM data) {
    return EnumFontFamilies(hdc, face, proc, data);
}
