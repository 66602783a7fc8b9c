// The one process-wide set of what form pages are painted with: the form
// typeface in six sizes and two weights (and the stock fixed font) with the
// advance widths of its characters, the pens, brushes and colours, the
// end-stop and note marks, and the two form palettes.  Form windows borrow
// it; it lives from the font installation at start-up to its removal.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiDefs.h"

class CFormDrawRes {
public:
    static constexpr int kFontCount = 25;
    static constexpr int kStockFont = 24;
    static constexpr int kPenPairs = 8;
    static constexpr int kBrushes = 6;
    static constexpr int kEndStopBitmap = 132;
    static constexpr int kMarkBitmap = 133;
    // Brushes by index.
    enum { BRUSH_HATCH_BLACK, BRUSH_HATCH_BLUE, BRUSH_BLUE, BRUSH_RED, BRUSH_NAVY, BRUSH_SILVER };
    // Colours by index.
    enum {
        COLOUR_PEN_BLUE,
        COLOUR_BLACK,
        COLOUR_GREEN,
        COLOUR_WHITE,
        COLOUR_RED,
        COLOUR_BLUE,
        COLOUR_MAROON,
        COLOUR_SILVER
    };

    struct FontEntry {
        HFONT font = nullptr;
        bool stock = false;
        int height = 0;
        int aveWidth = 0;
        // Advance widths of every character from 32 up; below 32 nothing.
        WORD widths[256] = {};
        // Height and widths are read at the font's first use: a run that
        // shows no form measures none of the two dozen.
        bool measured = false;
    };
    struct PenPair {
        HPEN black = nullptr;
        HPEN blue = nullptr;
        WORD width = 0;
    };

    CFormDrawRes() = default;
    CFormDrawRes(const CFormDrawRes&) = delete;
    CFormDrawRes& operator=(const CFormDrawRes&) = delete;
    ~CFormDrawRes() { Free(); }

    // The process-wide set, as the form font installation made it.
    static CFormDrawRes* Get() { return s_pDrawRes; }
    static CFormDrawRes* Set(CFormDrawRes* res) {
        CFormDrawRes* old = s_pDrawRes;
        s_pDrawRes = res;
        return old;
    }

    // Builds everything; FALSE when a font could not be made (the others
    // are made all the same).
    BOOL Create(short referenceWidth = 640, short referenceHeight = 480);
    void Free();

    // An empty or unknown font index gives font 0; pen pairs 4 to 15 and
    // beyond give pair 0.
    const FontEntry& Font(int index) const;
    const PenPair& Pen(int index) const;
    HBRUSH Brush(int index) const {
        return index >= 0 && index < kBrushes ? m_brushes[index] : nullptr;
    }
    COLORREF Colour(int index) const { return index >= 0 && index < 8 ? m_colours[index] : 0; }
    // The colour of a value's display class: 1 black, 2 white, 3 blue,
    // 4 green, 5 maroon; others black.
    COLORREF ClassColour(int displayClass) const;

    HDC EndStopDC() const { return m_endStopDC; }
    HDC MarkDC() const { return m_markDC; }
    SIZE EndStopSize() const { return m_endStopSize; }
    SIZE MarkSize() const { return m_markSize; }
    short ReferenceWidth() const { return m_refWidth; }
    short ReferenceHeight() const { return m_refHeight; }
    BOOL IsCreated() const { return m_created; }

private:
    static bool IsFilled(int index);
    BOOL MakeFont(int index);
    static void Measure(FontEntry& entry);
    void LoadMark(int id, HDC like, HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, SIZE& size);

    static CFormDrawRes* s_pDrawRes;

    BOOL m_created = FALSE;
    HDC m_endStopDC = nullptr;
    HBITMAP m_endStopBitmap = nullptr;
    HGDIOBJ m_endStopOld = nullptr;
    SIZE m_endStopSize = {0, 0};
    HDC m_markDC = nullptr;
    HBITMAP m_markBitmap = nullptr;
    HGDIOBJ m_markOld = nullptr;
    SIZE m_markSize = {0, 0};
    COLORREF m_colours[8] = {};
    HPEN m_cyan = nullptr;
    HPEN m_magenta = nullptr;
    HPEN m_blueWide = nullptr;
    PenPair m_pens[kPenPairs];
    mutable FontEntry m_fonts[kFontCount];
    HBRUSH m_brushes[kBrushes] = {};
    short m_refWidth = 640;
    short m_refHeight = 480;
};
