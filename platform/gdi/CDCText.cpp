// Text: measuring, TextOut and friends, tabs and DrawText's layout.  Text is
// laid out in device units with whole-pixel character widths, then drawn
// glyph by glyph at exactly the measured places.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/internal/DCLog.h"
#include "platform/gdi/internal/DCPainter.h"

using platform::DCData;
using platform::DCLog;
using platform::DCPainter;
using platform::FontInstance;
using platform::Paint;

namespace {

LONG RoundText(double v) {
    return static_cast<LONG>(std::lround(v));
}

struct Metrics {
    std::shared_ptr<const FontInstance> font;
    int extra = 0; // device units between characters
    int Width(const char* s, int n) const {
        if (!font || n <= 0)
            return 0;
        int w = 0;
        for (int i = 0; i < n; ++i)
            w += font->widths[static_cast<unsigned char>(s[i])] + extra;
        return w;
    }
    int Height() const { return font ? font->ascent + font->descent : 0; }
};

// The DC whose font and mapping measure text: the attribute DC when one is
// set (print preview measures with the printer).
const DCData* MeasuringData(const DCData* d) {
    if (d && d->attrib)
        if (const DCData* a = platform::DCTable::Get(d->attrib))
            return a;
    return d;
}

Metrics MetricsOf(const DCData* d) {
    Metrics m;
    if (!d)
        return m;
    LOGFONT lf{};
    if (d->a.fontData)
        lf = d->a.fontData->font;
    const auto& a = d->a;
    int h = lf.lfHeight ? RoundText(double(lf.lfHeight) * std::abs(a.vExt.cy) / std::abs(a.wExt.cy))
                        : 0;
    if (lf.lfHeight && h == 0)
        h = lf.lfHeight < 0 ? -1 : 1;
    int w =
        lf.lfWidth
            ? RoundText(double(std::abs(lf.lfWidth)) * std::abs(a.vExt.cx) / std::abs(a.wExt.cx))
            : 0;
    if (d->a.font == GetStockObject(DEVICE_DEFAULT_FONT) && d->caps.technology == DT_RASPRINTER) {
        // A printer's own font is its built-in Courier, ten characters to
        // the inch, whatever the resolution; on the screen the device font
        // is the system font.
        std::strcpy(lf.lfFaceName, "Courier New");
        lf.lfWeight = FW_NORMAL;
        h = -(12 * d->caps.dpiY + 36) / 72;
        w = 0;
    }
    m.font = platform::FontEngine::Get(lf, h, w);
    m.extra = RoundText(double(a.charExtra) * std::abs(a.vExt.cx) / std::abs(a.wExt.cx));
    return m;
}

int ToLogicalX(const DCData* d, int dev) {
    return RoundText(double(dev) * std::abs(d->a.wExt.cx) / std::abs(d->a.vExt.cx));
}
int ToLogicalY(const DCData* d, int dev) {
    return RoundText(double(dev) * std::abs(d->a.wExt.cy) / std::abs(d->a.vExt.cy));
}
int ToDeviceX(const DCData* d, int log) {
    return RoundText(double(log) * std::abs(d->a.vExt.cx) / std::abs(d->a.wExt.cx));
}

// Draws a run with its left edge at x and its baseline at y (device units).
// `advances` overrides the character widths; `underlineAt` underlines one
// character (a mnemonic), -1 for none.
void Render(DCData& d, const Metrics& m, int x, int baseline, const char* s, int n,
            const std::vector<int>* advances, const RECT* clip, int underlineAt) {
    if (!m.font || n <= 0)
        return;
    DCPainter painter(d);
    if (!painter.HasSurface())
        return;
    cairo_t* cr = painter.Context();
    if (!cr)
        return;
    const FontInstance& f = *m.font;
    const bool mono = painter.Mono();
    auto setFont = [&] {
        cairo_set_font_face(cr, f.face);
        cairo_matrix_t fm;
        cairo_matrix_init_scale(&fm, f.emPixels * f.xScale, f.emPixels);
        cairo_set_font_matrix(cr, &fm);
        cairo_font_options_t* opt = cairo_font_options_create();
        cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(opt, mono ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr, opt);
        cairo_font_options_destroy(opt);
    };
    // On the DC's kept context the font stays set between calls (nothing
    // else draws text through it), its scaled font made once.
    const bool kept = cr == d.context;
    if (kept && (d.contextFont != &f || d.contextMonoFont != mono)) {
        setFont();
        cairo_get_scaled_font(cr);
        d.contextFont = &f;
        d.contextMonoFont = mono;
    }
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(n);
    double pen = x;
    std::vector<int> starts(n + 1);
    for (int i = 0; i < n; ++i) {
        unsigned char ch = static_cast<unsigned char>(s[i]);
        starts[i] = static_cast<int>(pen);
        if (f.glyphs[ch])
            glyphs.push_back(cairo_glyph_t{f.glyphs[ch], pen, static_cast<double>(baseline)});
        pen += advances ? (*advances)[i] : f.widths[ch] + m.extra;
    }
    starts[n] = static_cast<int>(pen);
    // Where the run can leave ink: glyphs can reach past their advances and
    // cells (italics, accents); an em on every side takes them in.
    const auto [least, most] = std::minmax_element(starts.begin(), starts.end());
    const int pad = static_cast<int>(std::ceil(f.emPixels * std::max(1.0, f.xScale))) + 1;
    const int reach =
        std::max(std::abs(f.underlinePos), std::abs(f.strikeOutPos)) + f.underlineThickness;
    const RECT ink{*least - pad, baseline - std::max(f.ascent, reach) - pad, *most + pad,
                   baseline + std::max(f.descent, reach) + pad};
    cairo_save(cr);
    // A clip the ink lies inside changes nothing, and cairo's clipping
    // costs more than the glyphs of a short run: such a run is drawn
    // without it.
    if (clip && !(ink.left >= clip->left && ink.right <= clip->right && ink.top >= clip->top &&
                  ink.bottom <= clip->bottom)) {
        cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left,
                        clip->bottom - clip->top);
        cairo_clip(cr);
    }
    if (!kept)
        setFont();
    uint32_t c = DCPainter::ToRGB(d.a.text);
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         (c & 0xFF) / 255.0);
    // Text on a monochrome bitmap (the strips of a form page): only the
    // pixels near the run are brought back to black and white afterwards.
    if (mono && painter.Raster())
        painter.DrewInside(ink);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    auto bar = [&](int x0, int x1, int y, int thick) {
        if (x1 > x0)
            cairo_rectangle(cr, x0, y, x1 - x0, thick);
    };
    if (f.underline)
        bar(x, starts[n], baseline + f.underlinePos, f.underlineThickness);
    if (f.strikeOut)
        bar(x, starts[n], baseline - f.strikeOutPos, f.underlineThickness);
    if (underlineAt >= 0 && underlineAt < n)
        bar(starts[underlineAt], starts[underlineAt + 1], baseline + f.underlinePos,
            f.underlineThickness);
    cairo_fill(cr);
    cairo_restore(cr);
}

void FillBox(DCData& d, const RECT& r, COLORREF c) {
    DCPainter painter(d);
    painter.FillRegion(RectRegion(r), Paint::FromColor(c), R2_COPYPEN);
}

std::string LogPt(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// Tab stops: none means every eight average characters; one means every
// that many units; more are positions from the origin.  All device units.
int NextTab(int x, int origin, const std::vector<int>& stops, int defaultTab) {
    int rel = x - origin;
    if (stops.size() <= 1) {
        int step = stops.empty() ? defaultTab : stops[0];
        if (step <= 0)
            step = defaultTab > 0 ? defaultTab : 1;
        return origin + (rel / step + 1) * step;
    }
    for (int s : stops)
        if (s > rel)
            return origin + s;
    // Past the last stop: continue at the spacing of the last two.
    int step = stops.back() - stops[stops.size() - 2];
    if (step <= 0)
        step = defaultTab > 0 ? defaultTab : 1;
    int pos = stops.back();
    while (pos <= rel)
        pos += step;
    return origin + pos;
}

struct Segment {
    int start, count, x; // x from the line start, device units
};

// Splits a line at tabs and places each piece.  Returns the total width.
int LayoutTabs(const Metrics& m, const char* s, int n, const std::vector<int>& stops, int origin,
               int defaultTab, std::vector<Segment>* out) {
    int x = 0, start = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && s[i] != '\t')
            continue;
        int w = m.Width(s + start, i - start);
        if (out && i > start)
            out->push_back(Segment{start, i - start, x});
        x += w;
        if (i < n)
            x = NextTab(x, origin, stops, defaultTab);
        start = i + 1;
    }
    return x;
}

// Whether there is a text to measure on `d`; a negative count becomes the
// text's length.
bool TextToMeasure(const DCData* d, LPCTSTR s, int& count) {
    if (!d || !s)
        return false;
    if (count < 0)
        count = static_cast<int>(std::strlen(s));
    return true;
}

} // namespace

CSize CDC::GetTextExtent(LPCTSTR s, int count) const {
    const DCData* d = MeasuringData(Data());
    if (!TextToMeasure(d, s, count))
        return CSize();
    Metrics m = MetricsOf(d);
    return CSize(ToLogicalX(d, m.Width(s, count)), ToLogicalY(d, m.Height()));
}

CSize CDC::GetTabbedTextExtent(LPCTSTR s, int count, int tabs, LPINT tabStops) const {
    const DCData* d = MeasuringData(Data());
    if (!TextToMeasure(d, s, count))
        return CSize();
    Metrics m = MetricsOf(d);
    std::vector<int> stops;
    for (int i = 0; tabStops && i < tabs; ++i)
        stops.push_back(ToDeviceX(d, tabStops[i]));
    int defaultTab = m.font ? 8 * m.font->aveCharWidth : 8;
    int w = LayoutTabs(m, s, count, stops, 0, defaultTab, nullptr);
    return CSize(ToLogicalX(d, w), ToLogicalY(d, m.Height()));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const {
    const DCData* d = MeasuringData(Data());
    if (!d || !tm)
        return FALSE;
    Metrics m = MetricsOf(d);
    if (!m.font)
        return FALSE;
    const FontInstance& f = *m.font;
    *tm = TEXTMETRIC{};
    tm->tmAscent = ToLogicalY(d, f.ascent);
    tm->tmDescent = ToLogicalY(d, f.descent);
    tm->tmHeight = ToLogicalY(d, f.ascent + f.descent);
    tm->tmInternalLeading = ToLogicalY(d, f.internalLeading);
    tm->tmExternalLeading = ToLogicalY(d, f.externalLeading);
    tm->tmAveCharWidth = ToLogicalX(d, f.aveCharWidth);
    tm->tmMaxCharWidth = ToLogicalX(d, f.maxCharWidth);
    tm->tmWeight = f.weight;
    tm->tmDigitizedAspectX = d->caps.dpiX;
    tm->tmDigitizedAspectY = d->caps.dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = f.italic;
    tm->tmUnderlined = f.underline;
    tm->tmStruckOut = f.strikeOut;
    // The low bit is set for variable pitch, as the window system has it.
    tm->tmPitchAndFamily = static_cast<BYTE>((f.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                             (f.scalable ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
    tm->tmCharSet = ANSI_CHARSET;
    return TRUE;
}

namespace {
// Calls `each(c, font)` for every character from first to last of the font
// measured, where there is one and the range lies within its characters.
template <class Each> BOOL ForEachChar(const DCData* d, UINT first, UINT last, Each each) {
    if (!d || first > last || last > 0xFF)
        return FALSE;
    Metrics m = MetricsOf(d);
    if (!m.font)
        return FALSE;
    for (UINT c = first; c <= last; ++c)
        each(c, *m.font);
    return TRUE;
}
} // namespace

BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const {
    const DCData* d = MeasuringData(Data());
    if (!widths)
        return FALSE;
    return ForEachChar(d, first, last, [&](UINT c, const FontInstance& font) {
        widths[c - first] = ToLogicalX(d, font.widths[c]);
    });
}

BOOL CDC::GetCharABCWidths(UINT first, UINT last, LPABC abc) const {
    const DCData* d = MeasuringData(Data());
    if (!abc)
        return FALSE;
    return ForEachChar(d, first, last, [&](UINT c, const FontInstance& font) {
        if (c == first)
            platform::FontEngine::ReadABCWidths(font);
        int a = font.abcA[c], b = font.abcB[c], w = font.widths[c];
        abc[c - first].abcA = ToLogicalX(d, a);
        abc[c - first].abcB = static_cast<UINT>(ToLogicalX(d, b));
        abc[c - first].abcC = ToLogicalX(d, w) - ToLogicalX(d, a) - ToLogicalX(d, b);
    });
}

int CDC::GetTextFace(int count, LPTSTR face) const {
    const DCData* d = MeasuringData(Data());
    if (!d || !d->a.fontData)
        return 0;
    const char* name = d->a.fontData->font.lfFaceName;
    int n = static_cast<int>(strnlen(name, LF_FACESIZE));
    if (face && count > 0) {
        int copy = std::min(n, count - 1);
        std::memcpy(face, name, copy);
        face[copy] = 0;
    }
    return n;
}

int CDC::GetTextFace(CString& face) const {
    char buf[LF_FACESIZE + 1] = {};
    int n = GetTextFace(sizeof buf, buf);
    face = buf;
    return n;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR s, int count) {
    return ExtTextOut(x, y, 0, nullptr, s, count < 0 ? 0 : count, nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCTSTR s, UINT count, LPINT dx) {
    DCData* d = Data();
    if (!d || (!s && count))
        return FALSE;
    const DCData* md = MeasuringData(d);
    Metrics m = MetricsOf(md);
    UINT align = d->a.align;
    if (align & TA_UPDATECP)
        x = d->a.cp.x, y = d->a.cp.y;
    int n = static_cast<int>(count);
    if (Logging()) {
        std::string line = (options || r || dx ? "ExtTextOut " : "TextOut ") + LogPt(x, y) + " " +
                           DCLog::Text(s ? s : "", n) + " " + DCLog::Font(*d) + " " +
                           DCLog::Color(d->a.text);
        if (options & ETO_OPAQUE)
            line += " opaque";
        if (options & ETO_CLIPPED)
            line += " clipped";
        if (r)
            line += " rect=" + DCLog::Rect(*r);
        if (d->a.bkMode == OPAQUE)
            line += " bk=" + DCLog::Color(d->a.bk);
        Log(line);
    }

    std::vector<int> advances;
    int width;
    if (dx) {
        // Scale the running total, not each width, so rounding does not add
        // up along a scaled line.
        long long logical = 0;
        int placed = 0;
        for (int i = 0; i < n; ++i) {
            logical += dx[i];
            int at = ToDeviceX(md, static_cast<int>(logical));
            advances.push_back(at - placed);
            placed = at;
        }
        width = 0;
        for (int a : advances)
            width += a;
    } else {
        width = m.Width(s, n);
    }
    POINT ref{x, y};
    LPtoDP(&ref);
    int left = ref.x;
    switch (align & TA_CENTER) {
    case TA_RIGHT:
        left = ref.x - width;
        break;
    case TA_CENTER:
        left = ref.x - width / 2;
        break;
    default:
        break;
    }
    int ascent = m.font ? m.font->ascent : 0, descent = m.font ? m.font->descent : 0;
    int baseline = ref.y + ascent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = ref.y;
    else if (align & TA_BOTTOM)
        baseline = ref.y - descent;

    CRect clipDev;
    if (r) {
        clipDev = CRect(r);
        LPtoDP(&clipDev);
        clipDev.NormalizeRect();
    }
    if ((options & ETO_OPAQUE) && r)
        FillBox(*d, clipDev, d->a.bk);
    if (n > 0) {
        if (d->a.bkMode == OPAQUE) {
            CRect box(left, baseline - ascent, left + width, baseline + descent);
            if (options & ETO_CLIPPED && r)
                box &= clipDev;
            // Inside the opaque rectangle the box is already that colour.
            const bool filled = (options & ETO_OPAQUE) && r && box.left >= clipDev.left &&
                                box.top >= clipDev.top && box.right <= clipDev.right &&
                                box.bottom <= clipDev.bottom;
            if (!filled)
                FillBox(*d, box, d->a.bk);
        }
        Render(*d, m, left, baseline, s, n, dx ? &advances : nullptr,
               (options & ETO_CLIPPED) && r ? &clipDev : nullptr, -1);
    }
    if (align & TA_UPDATECP) {
        // The current position moves by the width in the direction of text.
        int move = ToLogicalX(md, width);
        if ((align & TA_CENTER) == TA_RIGHT)
            d->a.cp.x -= move;
        else if ((align & TA_CENTER) != TA_CENTER)
            d->a.cp.x += move;
    }
    return TRUE;
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR s, int count, int tabs, LPINT tabStops,
                         int tabOrigin) {
    DCData* d = Data();
    if (!d || !s)
        return CSize();
    if (count < 0)
        count = static_cast<int>(std::strlen(s));
    const DCData* md = MeasuringData(d);
    Metrics m = MetricsOf(md);
    if (Logging())
        Log("TabbedTextOut " + LogPt(x, y) + " " + DCLog::Text(s, count) + " " + DCLog::Font(*d) +
            " " + DCLog::Color(d->a.text));
    std::vector<int> stops;
    for (int i = 0; tabStops && i < tabs; ++i)
        stops.push_back(ToDeviceX(md, tabStops[i]));
    POINT ref{x, y}, org{tabOrigin, y};
    LPtoDP(&ref);
    LPtoDP(&org);
    int defaultTab = m.font ? 8 * m.font->aveCharWidth : 8;
    std::vector<Segment> segs;
    int width = LayoutTabs(m, s, count, stops, org.x - ref.x, defaultTab, &segs);
    int baseline = ref.y + (m.font ? m.font->ascent : 0);
    if (d->a.bkMode == OPAQUE && width > 0)
        FillBox(*d, RECT{ref.x, ref.y, ref.x + width, ref.y + m.Height()}, d->a.bk);
    for (const Segment& g : segs)
        Render(*d, m, ref.x + g.x, baseline, s + g.start, g.count, nullptr, nullptr, -1);
    return CSize(ToLogicalX(md, width), ToLogicalY(md, m.Height()));
}

namespace {

struct DrawLine {
    std::string text;
    int underline = -1; // mnemonic character index
    int width = 0;
};

// Removes mnemonic ampersands: "&&" is one ampersand, "&x" underlines x.
std::string StripPrefix(const std::string& s, int* underline) {
    std::string out;
    *underline = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != '&' && *underline < 0)
                *underline = static_cast<int>(out.size());
        } else if (s[i] == '&') {
            continue;
        }
        out += s[i];
    }
    return out;
}

std::string ExpandTabs(const std::string& s, const Metrics& m, int tabChars) {
    if (s.find('\t') == std::string::npos)
        return s;
    int step = (m.font ? m.font->aveCharWidth : 8) * tabChars;
    int spaceW =
        std::max(1, m.font ? m.font->widths[static_cast<unsigned char>(' ')] + m.extra : 1);
    std::string out;
    int x = 0;
    for (char c : s) {
        if (c != '\t') {
            out += c;
            x += m.Width(&c, 1);
            continue;
        }
        int next = step > 0 ? (x / step + 1) * step : x;
        // Tabs become spaces up to the next stop (at least one).
        do {
            out += ' ';
            x += spaceW;
        } while (x < next);
    }
    return out;
}

std::string Ellipsize(const std::string& s, const Metrics& m, int width, bool path) {
    if (m.Width(s.data(), static_cast<int>(s.size())) <= width)
        return s;
    if (path) {
        size_t slash = s.find_last_of("\\/");
        if (slash != std::string::npos && slash > 0) {
            std::string tail = s.substr(slash);
            for (size_t keep = slash; keep-- > 0;) {
                std::string t = s.substr(0, keep) + "..." + tail;
                if (m.Width(t.data(), static_cast<int>(t.size())) <= width)
                    return t;
            }
            return "..." + tail;
        }
    }
    for (size_t keep = s.size(); keep-- > 0;) {
        std::string t = s.substr(0, keep) + "...";
        if (m.Width(t.data(), static_cast<int>(t.size())) <= width)
            return t;
    }
    return "...";
}

// Breaks one paragraph into lines no wider than `width` at spaces; a word
// wider than the line stays whole on its own line.
void WrapParagraph(const std::string& p, const Metrics& m, int width,
                   std::vector<std::string>* out) {
    size_t pos = 0;
    if (p.empty()) {
        out->push_back("");
        return;
    }
    while (pos < p.size()) {
        size_t lineEnd = pos, best = std::string::npos;
        while (lineEnd <= p.size()) {
            size_t wordEnd = p.find(' ', lineEnd);
            if (wordEnd == std::string::npos)
                wordEnd = p.size();
            int w = m.Width(p.data() + pos, static_cast<int>(wordEnd - pos));
            if (w > width && best != std::string::npos)
                break;
            best = wordEnd;
            if (wordEnd >= p.size() || w > width)
                break;
            lineEnd = wordEnd + 1;
        }
        out->push_back(p.substr(pos, best - pos));
        pos = best;
        // The spaces at the break belong to neither line.
        while (pos < p.size() && p[pos] == ' ')
            ++pos;
    }
}

} // namespace

int CDC::DrawText(LPCTSTR s, int count, LPRECT r, UINT format) {
    DCData* d = Data();
    if (!d || !s || !r)
        return 0;
    if (count < 0)
        count = static_cast<int>(std::strlen(s));
    const DCData* md = MeasuringData(d);
    Metrics m = MetricsOf(md);
    bool calc = (format & DT_CALCRECT) != 0;
    if (Logging())
        Log(std::string(calc ? "DrawText(calc) " : "DrawText ") + DCLog::Rect(*r) + " " +
            DCLog::Text(s, count) + " " + DCLog::Font(*d) + " " + DCLog::Color(d->a.text) +
            " fmt=" + std::to_string(format));

    CRect dev(r);
    LPtoDP(&dev);
    dev.NormalizeRect();
    std::string text(s, count);
    int tabChars = (format & DT_TABSTOP) ? ((format >> 8) & 0xFF) : 8;
    if (format & DT_TABSTOP)
        format &= ~0xFF00u; // the high byte was the tab size
    int lineH =
        m.Height() + ((format & DT_EXTERNALLEADING) && m.font ? m.font->externalLeading : 0);

    // Paragraphs, then lines.
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : text)
            if (c != '\r' && c != '\n')
                one += c;
        paragraphs.push_back(one);
    } else {
        std::string cur;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\r' || c == '\n') {
                paragraphs.push_back(cur);
                cur.clear();
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                cur += c;
            }
        }
        paragraphs.push_back(cur);
    }
    std::vector<DrawLine> lines;
    for (const std::string& para : paragraphs) {
        std::string p = (format & DT_EXPANDTABS) ? ExpandTabs(para, m, tabChars) : para;
        int underline = -1;
        if (!(format & DT_NOPREFIX))
            p = StripPrefix(p, &underline);
        std::vector<std::string> wrapped;
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            WrapParagraph(p, m, dev.Width(), &wrapped);
        else
            wrapped.push_back(p);
        int offset = 0;
        for (const std::string& w : wrapped) {
            DrawLine dl;
            dl.text = w;
            if (underline >= offset && underline < offset + static_cast<int>(w.size()))
                dl.underline = underline - offset;
            offset += static_cast<int>(w.size());
            // Skip the spaces dropped at the break.
            while (offset < static_cast<int>(p.size()) && p[offset] == ' ' && &w != &wrapped.back())
                ++offset;
            lines.push_back(dl);
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (DrawLine& l : lines) {
            std::string e = Ellipsize(l.text, m, dev.Width(), (format & DT_PATH_ELLIPSIS) != 0);
            if (e != l.text)
                l.text = e, l.underline = -1;
        }
    int maxW = 0;
    for (DrawLine& l : lines) {
        l.width = m.Width(l.text.data(), static_cast<int>(l.text.size()));
        maxW = std::max(maxW, l.width);
    }
    int totalH = lineH * static_cast<int>(lines.size());

    if (calc) {
        // The rectangle takes the widest line, narrower or wider than asked,
        // and grows down the page from its top whatever its bottom was:
        // callers pass a bottom above the top and use what comes back.
        POINT corner[2] = {{r->left, r->top}, {0, 0}};
        LPtoDP(corner, 1);
        corner[1] = POINT{corner[0].x + maxW, corner[0].y + totalH};
        DPtoLP(corner, 2);
        r->right = r->left + (corner[1].x - corner[0].x);
        r->bottom = r->top + (corner[1].y - corner[0].y);
        return ToLogicalY(md, totalH);
    }

    int y = dev.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = dev.top + (dev.Height() - lineH) / 2;
        else if (format & DT_BOTTOM)
            y = dev.bottom - lineH;
    }
    // Centred or bottom-aligned text answers with the distance from the
    // rectangle's top to the bottom of the text.
    int answer = ToLogicalY(md, y - dev.top + totalH);
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &dev;
    for (const DrawLine& l : lines) {
        int x = dev.left;
        if (format & DT_CENTER)
            x = dev.left + (dev.Width() - l.width) / 2;
        else if (format & DT_RIGHT)
            x = dev.right - l.width;
        if (Logging()) {
            POINT lp{x, y};
            DPtoLP(&lp);
            if (Logging())
                Log("  line " + LogPt(lp.x, lp.y) + " " +
                    DCLog::Text(l.text.data(), static_cast<int>(l.text.size())));
        }
        if (d->a.bkMode == OPAQUE && l.width > 0) {
            CRect box(x, y, x + l.width, y + m.Height());
            if (clip)
                box &= *clip;
            FillBox(*d, box, d->a.bk);
        }
        Render(*d, m, x, y + (m.font ? m.font->ascent : 0), l.text.data(),
               static_cast<int>(l.text.size()), nullptr, clip, l.underline);
        y += lineH;
    }
    return answer;
}

int DrawText(HDC hdc, LPCSTR s, int count, LPRECT r, UINT format) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->DrawText(s, count, r, format) : 0;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR s, int count) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->TextOut(x, y, s, count) : FALSE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT r, LPCSTR s, UINT count, LPINT dx) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->ExtTextOut(x, y, options, r, s, count, dx) : FALSE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->GetTextMetrics(tm) : FALSE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR s, int count, LPSIZE size) {
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !size)
        return FALSE;
    *size = dc->GetTextExtent(s, count);
    return TRUE;
}
