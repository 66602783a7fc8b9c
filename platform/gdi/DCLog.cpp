/*
 * Turns drawing state into short text fields for the call log. Pen and font are read from the DC's
 * current attributes, a brush is passed in, and colours go through one shared formatter so that
 * they look alike everywhere.
 */
#include "platform/gdi/internal/DCLog.h"

#include <cstdio>

namespace platform {

std::string DCLog::Color(COLORREF c) {
    char buf[16];
    // A COLORREF keeps red in its lowest byte, so 0x000000FF is written as #FF0000.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

std::string DCLog::Pen(const DCData& d) {
    const gdi::PenData* p = d.a.penData.get();
    if (!p || (p->pen.lopnStyle & PS_STYLE_MASK) == PS_NULL)
        return "pen=null";
    // Indexed by the PS_ style value, so the order matters. A red solid pen of width 1 gives
    // "pen=solid/1/#FF0000".
    static const char* kStyles[] = {"solid",      "dash", "dot",        "dashdot",
                                    "dashdotdot", "null", "insideframe"};
    unsigned s = p->pen.lopnStyle & PS_STYLE_MASK;
    return std::string("pen=") + (s < 7 ? kStyles[s] : "solid") + "/" +
           std::to_string(p->pen.lopnWidth.x) + "/" + Color(p->pen.lopnColor);
}

std::string DCLog::Brush(const gdi::BrushData* b) {
    if (!b)
        return "brush=null";
    switch (b->brush.lbStyle) {
    case BS_SOLID:
        return "brush=solid/" + Color(b->brush.lbColor);
    case BS_HATCHED:
        return "brush=hatch" + std::to_string(b->brush.lbHatch) + "/" + Color(b->brush.lbColor);
    case BS_PATTERN:
        return b->monoTile ? "brush=pattern/mono" : "brush=pattern";
    default:
        return "brush=null";
    }
}

std::string DCLog::Font(const DCData& d) {
    const gdi::FontData* f = d.a.fontData.get();
    if (!f)
        return "font=none";
    const LOGFONT& lf = f->font;
    // Weight 0 is written as FW_NORMAL, so a default and an explicit normal weight read the same:
    // "font=Arial/-13/400".
    std::string s = "font=" + std::string(lf.lfFaceName) + "/" + std::to_string(lf.lfHeight) + "/" +
                    std::to_string(lf.lfWeight ? lf.lfWeight : FW_NORMAL);
    if (lf.lfWidth)
        s += "/w" + std::to_string(lf.lfWidth);
    if (lf.lfItalic)
        s += "/i";
    if (lf.lfUnderline)
        s += "/u";
    if (lf.lfStrikeOut)
        s += "/s";
    return s;
}

std::string DCLog::Rect(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

std::string DCLog::Text(const char* s, int count) {
    std::string out = "\"";
    for (int i = 0; i < count; ++i) {
        // Without the unsigned cast, 0xE9 would be sign-extended where char is signed and would no
        // longer print as two hex digits. A tab becomes \x09.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace platform
