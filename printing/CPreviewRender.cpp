// The page renderers: graphic form pages drawn through a device context at
// 300 dots per inch, and the raw PCL of laser form pages and text pages.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "interfaces/CPrintModule.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "printing/CFormPrintMap.h"
#include "printing/CPreview.h"
#include "printing/PclRecord.h"
#include "printing/PreviewShades.h"
#include "printing/PrintFontDescription.h"
#include "printing/PrintFormFile.h"

namespace {

constexpr int kPageWidth = 2400;  // 8 inches at 300 dpi
constexpr int kPageHeight = 3150; // 10.5 inches
constexpr int kStripWidth = 2400;
constexpr int kStripHeight = 50;
// Horizontal room given to each character of a run drawn through the strip. At 30 units a
// character the 2400-unit strip holds 80 characters, and a longer run is cut there.
constexpr int kStripAdvance = 30;
// Raster operation that ANDs the source with the destination: white source pixels leave the page
// as it was and black ones mark it.
constexpr DWORD kAndCopy = 0x008800C6;

// PCL sequences that switch underlining on and off. PrintTextPageRaw inserts them between
// characters.
const char kUnderlineOn[] = "\x1b&d0D";
const char kUnderlineOff[] = "\x1b&d@";

BOOL Send(HDC dc, const std::string& bytes, HANDLE printer) {
    return CPreview::SendBytes(dc, bytes.data(), bytes.size(), printer);
}

std::string FontEscape(CPrintModule* pm, const char* family, const char* form) {
    // The buffer starts out zeroed and the length is bounded by its size, so an escape that fills
    // it without a terminator still makes a valid string.
    char buffer[CPrintRecord::kTextSize * 2] = {};
    pm->GetPclFontEscape(0, family, form, buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// What one page holds for the drawing passes: fonts, strip and patterns,
// made once per page and freed on every exit.
struct PageObjects {
    // Members are destroyed from the last to the first, so the brushes go before the pattern
    // bitmaps they were made from, and the strip DC goes before the fonts that text runs select
    // into it.
    std::vector<std::unique_ptr<CFont>> fonts;
    CDC strip;
    CBitmap stripBitmap;
    CBitmap patterns[9];
    CBrush brushes[9];
};

// A run decoded from the record's raw info bytes, with its text. DrawPage goes over the runs three
// times, so they are unpacked once and kept.
struct Item {
    PclRecord run;
    std::string text;
};

// The shared drawing of both graphic-page variants.  `direct` adds the
// page start and end, the page offsets and the abort checks.
BOOL DrawPage(CDC* cdc, HDC abortDc, CFormPrintMap* record, bool direct) {
    CPrintModule* pm = CFormModule::GetPrintModule();
    if (!pm || !cdc || !record)
        return FALSE;
    const char* family = record->GetFamily();
    const char* form = record->GetFormName();
    const BOOL usesOcr = pm->UsesOcrFont(family, form);
    // The value is used as the number of fonts to create, one for each kind from 0 up. Zero or
    // less leaves the font list empty, and the text pass then skips its runs while rectangles are
    // still drawn.
    const int fontCount = pm->GetFamilyKind(family);

    const SIZE extent =
        CPreview::GraphicWindowExtent(cdc->GetDeviceCaps(HORZSIZE), cdc->GetDeviceCaps(VERTSIZE));

    PageObjects page;
    for (int i = 0; i < fontCount; ++i) {
        FontDescription fd{};
        pm->GetFontDesc(family, form, i, &fd);
        const LOGFONT lf = LogFontOf(fd);
        auto font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(&lf))
            return FALSE;
        page.fonts.push_back(std::move(font));
    }
    if (!page.strip.CreateCompatibleDC(cdc) ||
        !page.stripBitmap.CreateBitmap(kStripWidth, kStripHeight, 1, 1, nullptr))
        return FALSE;
    for (int i = 0; i < 9; ++i) {
        // A monochrome bitmap's rows must start on 16-bit boundaries, so each 8-pixel row takes a
        // whole WORD.
        WORD rows[8];
        for (int r = 0; r < 8; ++r)
            rows[r] = kPreviewShades[i][r];
        if (!page.patterns[i].CreateBitmap(8, 8, 1, 1, rows) ||
            !page.brushes[i].CreatePatternBrush(&page.patterns[i]))
            return FALSE;
    }

    const int dpiX = cdc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = cdc->GetDeviceCaps(LOGPIXELSY);
    // The page is started only now that the fonts, strip and brushes exist, so a failure to create
    // one of them returns without leaving a page open.
    if (direct && ::StartPage(cdc->m_hDC) < 1)
        return FALSE;
    const int savedPage = cdc->SaveDC();
    CBitmap* oldStrip = page.strip.SelectObject(&page.stripBitmap);
    // The mapping mode has to be set first, because the two extent calls have no effect in the
    // fixed modes. Together they spread extent.cx by extent.cy window units over the device's full
    // printable resolution.
    cdc->SetMapMode(MM_ANISOTROPIC);
    cdc->SetWindowExt(extent.cx, extent.cy);
    cdc->SetViewportExt(cdc->GetDeviceCaps(HORZRES), cdc->GetDeviceCaps(VERTRES));
    if (direct) {
        // Window y 37 now falls on the viewport origin, so the direct variant places its output 37
        // units higher than the other one does.
        cdc->SetWindowOrg(0, 37);
        double left = 0, top = 0;
        pm->GetPageOffsets(family, form, &left, &top);
        // Viewport origins are in device pixels, so the offsets are multiplied by the resolution:
        // 0.25 at 600 dots per inch moves the page by 150 pixels.
        if (left != 0 || top != 0)
            cdc->SetViewportOrg(static_cast<int>(left * dpiX), static_cast<int>(top * dpiY));
        // If the mapping shrinks the strip while it is copied, this mode merges the dropped rows
        // and columns with AND, which keeps thin black strokes.
        cdc->SetStretchBltMode(BLACKONWHITE);
    }
    cdc->SetTextAlign(TA_BASELINE);
    // These colours matter beyond text. When a 1-bit bitmap or pattern is put on a colour device,
    // GDI paints 0 bits in the text colour and 1 bits in the background colour, so the shades and
    // the strip copy depend on black and white here.
    cdc->SetBkColor(RGB(255, 255, 255));
    cdc->SetTextColor(RGB(0, 0, 0));
    cdc->SetBkMode(TRANSPARENT);
    // Strip text hangs from the top edge while page text stands on its baseline; the strip copy
    // makes up the difference by subtracting a lift.
    page.strip.SetTextAlign(TA_TOP | TA_LEFT);
    page.strip.SetBkColor(RGB(255, 255, 255));
    page.strip.SetTextColor(RGB(0, 0, 0));
    page.strip.SetBkMode(TRANSPARENT);
    const int minW = CPreview::MinimumRuleUnits(dpiX);
    const int minH = CPreview::MinimumRuleUnits(dpiY);

    std::vector<Item> items;
    items.reserve(record->GetLineCount());
    for (WORD n = 1; n <= record->GetLineCount(); ++n) {
        char text[CPrintRecord::kTextSize] = {};
        BYTE info[CPrintRecord::kRunInfoSize] = {};
        record->GetRun(text, info, n);
        items.push_back(Item{PclRecord::Unpack(info), text});
    }

    bool aborted = false;
    // Polled before each run. The flag stays set once an abort is seen, whatever a later poll
    // returns, and the non-direct variant never aborts.
    auto turn = [&]() {
        if (direct && !CPreview::AbortProc(abortDc, 0))
            aborted = true;
        return !aborted;
    };
    auto fill = [&](const PclRecord& r, CBrush* brush) {
        cdc->SetBrushOrg(r.rectX % 8, r.rectY % 8);
        // Thin rules are widened to the device minimum so that they do not vanish; larger sizes
        // pass unchanged.
        const int w = std::max<int>(r.rectWidth, minW);
        const int h = std::max<int>(r.rectHeight, minH);
        RECT box{r.rectX, r.rectY, r.rectX + w, r.rectY + h};
        cdc->FillRect(&box, brush);
    };
    CBrush black(RGB(0, 0, 0));
    // Painting order matters. Shaded rectangles go down first, then those with shade 0, then text,
    // so a later pass is not covered by an earlier one. Shades above 8 use the last brush.
    for (const Item& item : items) {
        if (!turn())
            break;
        if (item.run.kind == PclRecord::kRectangle && item.run.shade > 0)
            fill(item.run, &page.brushes[std::min<int>(item.run.shade, 8)]);
    }
    for (const Item& item : items) {
        if (aborted || !turn())
            break;
        if (item.run.kind == PclRecord::kRectangle && item.run.shade == 0)
            fill(item.run, &page.brushes[0]);
    }
    CFont* pageFont = nullptr;
    CFont* stripFont = nullptr;
    CFont* oldPageFont = nullptr;
    CFont* oldStripFont = nullptr;
    for (const Item& item : items) {
        if (aborted || !turn())
            break;
        if (item.run.kind != PclRecord::kText || page.fonts.empty())
            continue;
        // A kind the family has no font for draws in kind 0.
        const int kind = item.run.font < page.fonts.size() ? item.run.font : 0;
        CFont* font = page.fonts[static_cast<size_t>(kind)].get();
        const int length = static_cast<int>(item.text.size());
        // Kind 1, the OCR kinds, and kind 0 of a form that uses the OCR font are drawn in the
        // monochrome strip and copied to the page. The other kinds are written straight to the
        // page with the module's character widths.
        if (kind == 1 || (usesOcr && kind == 0) || pm->IsOcrKind(static_cast<WORD>(kind), family)) {
            // The font is selected only when it changes, and the one found at the first change is
            // kept so that it can be put back at the end.
            if (stripFont != font) {
                CFont* previous = page.strip.SelectObject(font);
                if (!oldStripFont)
                    oldStripFont = previous;
                stripFont = font;
            }
            // Only the part about to be copied is whitened, which removes the previous run: 12
            // characters clear and copy 360 units, and 100 characters are held to 2400.
            const int stripLength = std::min(length * kStripAdvance, kStripWidth);
            page.strip.PatBlt(0, 0, stripLength, kStripHeight, WHITENESS);
            page.strip.TextOut(0, 0, item.text.c_str(), length);
            // The run's y is a baseline but the strip is placed by its top, so it is raised by the
            // font size. With y 500 and size 40 the copy starts at 460.
            const int lift = pm->GetFontSize(family, form, kind);
            cdc->BitBlt(item.run.x, item.run.y - lift, stripLength, kStripHeight, &page.strip, 0, 0,
                        kAndCopy);
        } else {
            if (pageFont != font) {
                CFont* previous = cdc->SelectObject(font);
                if (!oldPageFont)
                    oldPageFont = previous;
                pageFont = font;
            }
            // One element more than the text has characters, so that even an empty run passes a
            // real buffer.
            std::vector<int32_t> widths(static_cast<size_t>(length) + 1, 0);
            if (pm->GetCharWidths(kind, item.text.c_str(), widths.data())) {
                std::vector<INT> dx(widths.begin(), widths.end());
                cdc->ExtTextOut(item.run.x, item.run.y, 0, nullptr, item.text.c_str(),
                                static_cast<UINT>(length), dx.data());
            } else {
                // Without widths from the module, the spacing falls back to the font's own.
                cdc->TextOut(item.run.x, item.run.y, item.text.c_str(), length);
            }
        }
    }
    // Fonts and bitmap are deselected before PageObjects is destroyed, since GDI objects must not
    // be deleted while a DC still holds them.
    if (oldStripFont)
        page.strip.SelectObject(oldStripFont);
    if (oldPageFont)
        cdc->SelectObject(oldPageFont);
    page.strip.SelectObject(oldStrip);
    cdc->RestoreDC(savedPage);
    if (direct) {
        // An aborted page returns FALSE without EndPage being called for it.
        if (aborted)
            return FALSE;
        if (::EndPage(cdc->m_hDC) < 0)
            return FALSE;
    }
    return TRUE;
}

} // namespace

SIZE CPreview::GraphicWindowExtent(int horzSize, int vertSize) {
    SIZE extent{kPageWidth, kPageHeight};
    // One side of the window is lengthened to match the paper's proportions, so the 2400 by 3150
    // page fits and is not distorted. A 216 by 279 mm area has aspect 0.774, above 0.762, and
    // gives 2438 by 3150; 210 by 297 mm gives 2400 by 3394. Sizes of zero or less keep the plain
    // page.
    if (horzSize > 0 && vertSize > 0) {
        const double aspect = static_cast<double>(horzSize) / vertSize;
        if (aspect >= static_cast<double>(kPageWidth) / kPageHeight)
            extent.cx = static_cast<LONG>(kPageHeight * aspect);
        else
            extent.cy = static_cast<LONG>(kPageWidth / aspect);
    }
    return extent;
}

int CPreview::MinimumRuleUnits(int dotsPerInch) {
    // Finds the smallest number of 1/300-inch units that covers at least 3 device dots, in integer
    // arithmetic. At 300 dpi that is 3, at 600 dpi it is 2 (1200 / 300 = 4), and at 96 dpi it is
    // 10 (960 / 300 = 3, while 9 gives 2). A resolution of zero or less yields 1.
    int units = 1;
    while (dotsPerInch > 0 && units < 300 && dotsPerInch * units / 300 < 3)
        ++units;
    return units;
}

BOOL CPreview::RenderGraphicPage(HDC dc, CFormPrintMap* record, CDC* target) {
    if (!record)
        return FALSE;
    if (record->GetStartLine() != 1 && ::EndPage(target ? target->m_hDC : dc) < 0)
        return FALSE;
    if (target)
        return DrawGraphicPage(record, target);
    CDC* cdc = CDC::FromHandle(dc);
    return PrintGraphicPage(dc, record, cdc);
}

BOOL CPreview::PrintGraphicPage(HDC dc, CFormPrintMap* record, CDC* cdc) {
    if (!cdc)
        return FALSE;
    return DrawPage(cdc, dc, record, true);
}

BOOL CPreview::DrawGraphicPage(CFormPrintMap* record, CDC* cdc) {
    // Output goes to m_hDC while device capabilities are asked of m_hAttribDC. In a preview the
    // two differ, and DrawPage needs both.
    if (!cdc || !cdc->m_hDC || !cdc->m_hAttribDC)
        return FALSE;
    return DrawPage(cdc, cdc->m_hDC, record, false);
}

BOOL CPreview::SendLaserProlog(HDC dc, HANDLE printer) {
    CPrintModule* pm = CFormModule::GetPrintModule();
    // ESC E resets the printer. The literal is split because E is a hex digit and would otherwise
    // be read as part of the \x1b escape.
    if (!pm || !Send(dc,
                     "\x1b"
                     "E",
                     printer))
        return FALSE;
    // Clamped at zero because a negative count would turn into an enormous size in the unsigned
    // arithmetic below. A count of 10 asks for 202 bytes and gets 256; 20 gets 402.
    const int count = std::max(pm->GetFamilyKind("ZZ"), 0);
    // The module fills a fixed block of names whatever the count says.
    std::vector<char> names(std::max<size_t>(static_cast<size_t>(count) * 20 + 2, 256), 0);
    pm->GetSoftFontNames("LX", names.data());
    // Ends the last name even if the block was filled to the brim.
    names.back() = 0;
    // The block holds names one after another, each ended by a NUL, and an empty name ends the
    // list. For "AB" and "CDE" the walk visits offsets 0 and 3 and stops at 7.
    for (size_t at = 0; at < names.size() && names[at];) {
        const std::string name(names.data() + at);
        if (!SendPrintResource(dc, name.c_str(), nullptr, printer))
            return FALSE;
        at += name.size() + 1;
    }
    return TRUE;
}

BOOL CPreview::SendPrintResource(HDC dc, const char* name, CPrintRecord* record, HANDLE printer) {
    // Resource entries are looked up by at most 9 characters. The zeroed tenth byte terminates a
    // name that was cut.
    char field[10] = {};
    if (name)
        std::strncpy(field, name, sizeof field - 1);
    std::string bytes;
    if (!record || !(record->GetFlags() & PRINT_FLAG_FILE_PAGE)) {
        CFormModule* holder =
            record && record->GetHolder() ? record->GetHolder() : CFormModule::GetFormModule();
        if (!holder || !holder->OpenPrintResources())
            return FALSE;
        CResourceFile* file = holder->GetPrintFile();
        const WORD size = file ? file->GetEntrySize(field) : 0;
        const BOOL read = size != 0 && file->ReadWholeEntry(field, bytes);
        // Closed before the result is tested, so that a missing or unreadable entry does not leave
        // the resources open.
        holder->ClosePrintResources();
        if (!read)
            return FALSE;
        // The record's own printer text follows the resource in the same buffer, so both leave in
        // one send. It is appended by length, which keeps zero bytes inside it.
        if (record) {
            const size_t length = record->GetPrinterTextLength();
            if (length) {
                std::vector<char> text(length, 0);
                record->GetPrinterText(text.data());
                bytes.append(text.data(), length);
            }
        }
    } else {
        // A downloaded file is named in full: its name may be longer than a
        // resource entry's.
        auto* map = dynamic_cast<CFormPrintMap*>(record);
        std::vector<BYTE> data;
        PrintDataError error;
        CFormModule* holder = record->GetHolder();
        const CString path =
            PrintFormFile::Path(name ? name : "", holder ? holder->GetProgramDir() : CString());
        if (!map)
            return FALSE;
        // On failure the path and the reason are recorded for the caller to report, and nothing
        // has been sent yet.
        if (!PrintFormFile::Prepare(data, path, map->GetForm(), false, record, error)) {
            SetPrintFormFailure(path, error.Describe());
            return FALSE;
        }
        bytes.assign(data.begin(), data.end());
    }
    return Send(dc, bytes, printer);
}

BOOL CPreview::PrintLaserFormPage(HDC dc, const char* formName, CFormPrintMap* record,
                                  HANDLE printer) {
    CPrintModule* pm = CFormModule::GetPrintModule();
    if (!pm || !record)
        return FALSE;
    // A page that begins below another record's lines gets a page of its own.
    if (record->GetStartLine() != 1 && !EndLaserPage(dc, printer))
        return FALSE;
    if (!SendPrintResource(dc, formName, record, printer))
        return FALSE;
    // Sent after the form's own bytes, so that this is the font in force when the lines follow.
    if (!Send(dc, FontEscape(pm, record->GetFamily(), record->GetFormName()), printer))
        return FALSE;
    for (WORD n = 1; n <= record->GetLineCount(); ++n) {
        if (!AbortProc(dc, 0))
            break;
        char line[CPrintRecord::kTextSize] = {};
        record->GetLine(line, n);
        std::string text(line);
        // A line that opens with a form feed goes out whole, after a different font escape. Other
        // lines lose their first two characters: "AB123" prints as "123", and a line of two or
        // fewer prints nothing.
        if (!text.empty() && text[0] == '\f') {
            if (!Send(dc, FontEscape(pm, "XX", "XXXX"), printer))
                return FALSE;
        } else {
            text = text.size() > 2 ? text.substr(2) : std::string();
        }
        if (!Send(dc, text, printer))
            return FALSE;
    }
    return !IsAborted();
}

BOOL CPreview::PrintTextPageRaw(HDC dc, CPrintRecord* record, HANDLE printer) {
    if (!record)
        return FALSE;
    const WORD count = record->GetLineCount();
    for (WORD n = 1; n <= count; ++n) {
        if (!AbortProc(dc, 0))
            break;
        std::string out;
        if (n == 1 && record->GetStartLine() == 1)
            out = "\r\n";
        char line[CPrintRecord::kTextSize] = {};
        BYTE attributes[CPrintRecord::kAttributeSize] = {};
        record->GetLine(line, n);
        record->GetLineAttributes(attributes, n);
        const size_t length = strnlen(line, sizeof line);
        bool underline = false;
        for (size_t i = 0; i < length; ++i) {
            // Characters beyond the attribute buffer count as plain. Bit 0x02 marks underlining,
            // and an escape is written only where it changes: "abcd" with attributes 0, 2, 2, 0
            // becomes a, on, bc, off, d.
            const BYTE attribute = i < sizeof attributes ? attributes[i] : BYTE{0};
            const bool on = (attribute & 0x02) != 0;
            if (on != underline)
                out += on ? kUnderlineOn : kUnderlineOff;
            underline = on;
            out += line[i];
        }
        // Underlining is closed within its line so that it does not run on into the next.
        if (underline)
            out += kUnderlineOff;
        // A form feed line at the end gets no line break, which would otherwise push the next page
        // down by one line.
        if (!(length > 0 && line[0] == '\f' && n == count))
            out += "\r\n";
        if (!Send(dc, out, printer))
            return FALSE;
    }
    return !IsAborted();
}

BOOL CPreview::EndLaserPage(HDC dc, HANDLE printer) {
    // A form feed makes the printer eject the current page.
    return Send(dc, "\f", printer);
}
