/*
 * Draws a form page from its layout records, with the values read from the form module at paint
 * time. Paint walks the records in layout order, skips those outside the update band or the page,
 * and sends the others to the drawing method for their type; the note marks come last, over the
 * values. The marks come from the hot spots, so BuildHotSpots has to run on the same layout before
 * Paint can show them. Record positions are page coordinates, and the scroll offset is taken off
 * when drawing. SelectFont and SetColour remember what the DC holds to save repeated calls.
 */
#include "forms/CFormPainter.h"

#include <cstring>

#include "app/core/CFormModule.h"
#include "forms/CFormDrawRes.h"
#include "forms/FieldDisplay.h"
#include "forms/FormDrawing.h"
#include "platform/core/CRect.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

using namespace layout;

namespace {

// Size of the buffers the module writes values into; the last byte is set to 0 after the call, so
// the text ends even if the module filled the buffer.
constexpr int kValueSize = 128;

bool Within(int v, int low, int high) {
    return v >= low && v <= high;
}

// True when the span from top to bottom touches the band. The third test catches a record that
// covers the band with both ends outside, such as 50 to 250 against 100 to 200.
bool Reaches(int top, int bottom, int low, int high) {
    return Within(top, low, high) || Within(bottom, low, high) || (top <= low && bottom >= high);
}

// The record's rectangle in window coordinates: a top of 500 with scrollY 480 lands at 20.
RECT RecordRect(const FormHeader& h, DWORD record) {
    const FormLayout& l = h.layout;
    RECT r;
    r.left = l.Short(record + OFF_LEFT) - h.scrollX;
    r.top = l.Short(record + OFF_TOP) - h.scrollY;
    r.right = l.Short(record + OFF_RIGHT) - h.scrollX;
    r.bottom = l.Short(record + OFF_BOTTOM) - h.scrollY;
    return r;
}

// Selects a GDI object for as long as it lives.
struct Selected {
    // Declared before old, because the initializer of old already uses it.
    HDC dc;
    HGDIOBJ old;
    Selected(CDC* d, HGDIOBJ object) : dc(d->GetSafeHdc()), old(::SelectObject(dc, object)) {}
    ~Selected() { ::SelectObject(dc, old); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
};

} // namespace

// The cache holds the index asked for, not the handle, so form fonts have to be selected through
// here; another font put into the DC directly would go unnoticed.
void CFormPainter::SelectFont(CDC* dc, int font) {
    if (font == m_font)
        return;
    ::SelectObject(dc->GetSafeHdc(), m_res.Font(font).font);
    m_font = font;
}

void CFormPainter::SetColour(CDC* dc, COLORREF colour) {
    // The flag is needed because a COLORREF of 0 is plain black and cannot stand for "nothing set
    // yet".
    if (m_colourSet && colour == m_colour)
        return;
    dc->SetTextColor(colour);
    m_colour = colour;
    m_colourSet = true;
}

// The mark's width and a gap of 3 before the value.
int CFormPainter::MarkCellWidth() const {
    return m_res.MarkSize().cx + 3;
}

int CFormPainter::MarkCellHeight() const {
    return m_res.MarkSize().cy + 1;
}

// Picks the class that ClassColour turns into a colour. A restriction on the field or its status
// wins with 5; then a calculated value gives 4, or 3 once it is overridden; an ordinary entry
// stays 1.
int CFormPainter::GetDisplayClass(const FormLayout& layout, DWORD record, BYTE status, int mode) {
    const WORD typeWord = layout.Word(record);
    const BYTE attributes = layout.Byte(record + OFF_ATTRIBUTES);
    int cls = 1;
    if ((status & FIELD_RESTRICTED) || (attributes & (ATTR_PROTECTED | ATTR_RESTRICTED)))
        cls = 5;
    else if ((attributes & ATTR_CALCULATED) && !(status & FIELD_OVERRIDDEN))
        cls = 4;
    else if (attributes & ATTR_CALCULATED)
        cls = 3;
    // Erasing beats the classes above: in either erase case the value takes class 2, white,
    // whatever its status.
    if (((typeWord & kRefreshMark) && mode == MODE_ERASE_MARKED) || mode == MODE_CLEAR_MARK)
        cls = 2;
    return cls;
}

// Protected fields get no mark, so their value starts without the mark cell. With a left edge of
// 100, an indent of 2, a scroll of 20 and a mark 10 wide, the value starts at 95, or at 82 in a
// protected field.
int CFormPainter::ValueLeft(const FormHeader& h, DWORD record, bool markCell) const {
    const FormLayout& l = h.layout;
    int x = l.Short(record + OFF_LEFT) + GetValueIndent(l.Byte(record + OFF_DISPLAY)) - h.scrollX;
    if (markCell && !(l.Byte(record + OFF_ATTRIBUTES) & ATTR_PROTECTED))
        x += MarkCellWidth();
    return x;
}

// The value stands on the field's lower edge: bottom 120, scroll 40 and a font 14 high give 66.
int CFormPainter::ValueTop(const FormHeader& h, DWORD record) const {
    const FormLayout& l = h.layout;
    return l.Short(record + OFF_BOTTOM) - h.scrollY - m_res.Font(l.Byte(record + OFF_FONT)).height;
}

// Draws a pick field's text without room for a mark, as BuildHotSpots makes no spot for this type.
// Without a module the text is empty and the status 0. The caller draws the frame.
void CFormPainter::DrawPickValue(CDC* dc, FormHeader& h, CFormModule* module, DWORD record,
                                 int mode) {
    const FormLayout& l = h.layout;
    char value[kValueSize] = {};
    if (module)
        module->GetPickValue(h.form, h.copy, l.Word(record + OFF_FIELD_INDEX), value, sizeof value);
    value[kValueSize - 1] = 0;
    const BYTE status =
        module ? module->GetFieldStatus(h.form, h.copy, TYPE_PICK, l.Word(record + OFF_FIELD_INDEX))
               : 0;
    SetColour(dc, m_res.ClassColour(GetDisplayClass(l, record, status, mode)));
    SelectFont(dc, l.Byte(record + OFF_FONT));
    const int length = static_cast<int>(std::strlen(value));
    if (length > 0)
        DrawTextRun(dc, ValueLeft(h, record, false), ValueTop(h, record), value, length);
}

// Turns the stored value into text by field type, then places it, or clears it when erasing, and
// frames the field. Pick fields, checks and options leave early by their own paths, and an unknown
// type draws nothing, not even a frame. Without a module the value counts as empty or zero.
void CFormPainter::DrawFieldValue(CDC* dc, FormHeader& h, CFormModule* module, DWORD record,
                                  int mode) {
    const FormLayout& l = h.layout;
    const WORD typeWord = l.Word(record);
    const BYTE type = RecordType(typeWord);
    const WORD index = l.Word(record + OFF_FIELD_INDEX);
    const BYTE flags = l.Byte(record + OFF_DISPLAY);
    // The low six bits of the type word, so at most 63; text is cut to it and numbers are
    // formatted with it.
    const int maxLength = typeWord & 0x3f;
    const RECT r = RecordRect(h, record);
    if (type == TYPE_PICK) {
        DrawPickValue(dc, h, module, record, mode);
        DrawValueFrame(dc, flags, r, m_res);
        return;
    }
    const BYTE status = module ? module->GetFieldStatus(h.form, h.copy, type, index) : 0;
    int cls = GetDisplayClass(l, record, status, mode);
    CString text;
    bool rightAligned = false;
    char value[kValueSize] = {};
    switch (type) {
    case TYPE_TEXT_FIELD:
        if (module)
            module->GetTextValue(h.form, h.copy, index, value, sizeof value);
        value[kValueSize - 1] = 0;
        text = CString(value).Left(maxLength);
        break;
    case TYPE_NUMBER:
    case TYPE_PERCENT: {
        long v = 0;
        if (module)
            v = type == TYPE_NUMBER ? module->GetNumberValue(h.form, h.copy, index)
                                    : static_cast<long>(static_cast<LONG>(
                                          module->GetPercentValue(h.form, h.copy, index)));
        // A zero is not formatted, so the field stays blank.
        if (v != 0)
            text = FormatFieldNumber(v, l.Word(record + OFF_RANGE), maxLength);
        rightAligned = true;
        break;
    }
    case TYPE_DATE:
        // Dates pass on the whole low byte of the type word, not the six bits used as a length
        // elsewhere.
        if (module)
            text = FormatFieldDate(static_cast<int>(module->GetDateValue(h.form, h.copy, index)),
                                   typeWord & 0xff);
        break;
    case TYPE_ID_NUMBER:
        if (module)
            module->GetSSNValue(h.form, h.copy, index, value, sizeof value);
        value[kValueSize - 1] = 0;
        text = FormatIdNumber(value);
        break;
    case TYPE_PHONE:
        if (module)
            module->GetPhoneValue(h.form, h.copy, index, value, sizeof value);
        value[kValueSize - 1] = 0;
        text = FormatPhoneNumber(value);
        break;
    case TYPE_CHECK:
    case TYPE_OPTION: {
        const BYTE set = module
                             ? (type == TYPE_CHECK ? module->GetCheckValue(h.form, h.copy, index)
                                                   : module->GetCheck2Value(h.form, h.copy, index))
                             : 0;
        // An option that is not set gets the white class, so its glyph does not show on the page;
        // a check that is not set is still drawn in its own colour.
        if (type == TYPE_OPTION && !set)
            cls = 2;
        SetColour(dc, m_res.ClassColour(cls));
        SelectFont(dc, l.Byte(record + OFF_FONT));
        const char mark = static_cast<char>(set ? 0xA2 : 0xA3);
        // The glyph is centred in the field, drawn in by 2 on the left and right. The return after
        // it skips the frame.
        RECT cell = r;
        cell.left += 2;
        cell.right -= 2;
        dc->DrawText(&mark, 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    default:
        return;
    }
    SetColour(dc, m_res.ClassColour(cls));
    const int font = l.Byte(record + OFF_FONT);
    SelectFont(dc, font);
    if (!text.IsEmpty()) {
        int x;
        if (rightAligned) {
            // Numbers end at the right edge: a right edge of 300 and a width of 42 give 258, or
            // 254 with the 0x10 display flag.
            x = r.right - MeasureText(font, text, text.GetLength(), nullptr, m_res);
            if (flags & 0x10)
                x -= 4;
        } else {
            x = ValueLeft(h, record, true);
        }
        // The same condition that gives class 2 in GetDisplayClass; the two must stay in step.
        const bool erasing =
            ((typeWord & kRefreshMark) && mode == MODE_ERASE_MARKED) || mode == MODE_CLEAR_MARK;
        if (erasing) {
            // Glyphs drawn again in white leave the old ones' smoothed
            // edges behind: the run's box is cleared instead, a little wider
            // than its advance for the overhang.
            const int width = MeasureText(font, text, text.GetLength(), nullptr, m_res);
            const int top = ValueTop(h, record);
            // At x 50 and top 66, with a width of 40 and a font 14 high, the box runs from 48 to
            // 92 and from 65 to 81. It is then clipped to slightly more than the field, so a long
            // value does not wipe out its neighbours.
            CRect box(x - 2, top - 1, x + width + 2, top + m_res.Font(font).height + 1);
            const CRect field(r.left - 2, r.top - 1, r.right + 2, r.bottom + 1);
            box.IntersectRect(&box, &field);
            dc->FillSolidRect(&box, m_res.ClassColour(2));
        } else {
            DrawTextRun(dc, x, ValueTop(h, record), text, text.GetLength());
        }
    }
    // Comes after the value, so that clearing the box cannot leave a gap in the frame.
    DrawValueFrame(dc, flags, r, m_res);
}

// Runs through the items of a text record with a moving position that starts at x0, y0. Line
// breaks and tabs move it by the advance stored in the item, and a text item moves x on by its own
// stored advance, so the spacing comes from the layout and is not measured here.
void CFormPainter::DrawText(CDC* dc, FormHeader& h, DWORD record, int x0, int y0) {
    const FormLayout& l = h.layout;
    SetColour(dc, GetTextPaletteColor(l.Word(record) & 0x0f));
    int x = x0, y = y0;
    l.ForEachTextItem(record, [&](DWORD item, BYTE flag) {
        const WORD advance = l.Word(item + 2);
        // The two exact flag values are compared first, ahead of the bit tests below, which would
        // otherwise sort them by their bits.
        if (flag == ITEM_NEW_LINE) {
            x = x0;
            y += advance;
        } else if (flag == ITEM_TAB) {
            x += advance;
        } else if (flag & 0x80) {
        } else if (flag & 0x60) {
            // The low five bits name the font whose height sets the line below the text. x stays
            // where it is, so a following text item starts above the same line.
            const int lineY = y + m_res.Font(flag & 0x1f).height;
            if (flag & 0x40) {
                Selected pen(dc, m_res.Pen(0).black);
                dc->MoveTo(x, lineY);
                dc->LineTo(x + advance, lineY);
            } else {
                SetColour(dc, m_res.Colour(CFormDrawRes::COLOUR_WHITE));
                dc->MoveTo(x, lineY);
                dc->LineTo(x + advance, lineY);
            }
        } else {
            // With the upper three bits clear, the flag itself is the font index. The item holds
            // its length in byte 1, its advance in the word at 2 and its characters from byte 4.
            SelectFont(dc, flag);
            const int length = l.Byte(item + 1);
            DrawTextRun(dc, x, y, reinterpret_cast<const char*>(l.Data() + item + 4), length);
            x += advance;
        }
    });
}

// The low four bits of the type word choose the pen pair and the next four the fill: 0 is hollow,
// 1 hatched, and from 2 on a palette colour. A low byte of 0x31 means pen pair 1 and palette
// colour 1. Rules ignore the fill.
void CFormPainter::DrawShape(CDC* dc, const FormHeader& h, DWORD record, BYTE type) {
    const WORD typeWord = h.layout.Word(record);
    const RECT r = RecordRect(h, record);
    Selected pen(dc, m_res.Pen(typeWord & 0x0f).black);
    if (type == TYPE_RULE) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.bottom);
        return;
    }
    const int fill = (typeWord >> 4) & 0x0f;
    // Kept apart from brush because just the solid brush is made here and must be deleted; the
    // hatch brush belongs to m_res and the hollow one to the system.
    HBRUSH solid = nullptr;
    HGDIOBJ brush = ::GetStockObject(NULL_BRUSH);
    if (fill == 1)
        brush = m_res.Brush(CFormDrawRes::BRUSH_HATCH_BLACK);
    else if (fill >= 2)
        brush = solid = ::CreateSolidBrush(GetFillPaletteColor(fill - 2));
    {
        // The inner block puts the old brush back before the solid one is deleted; a brush still
        // selected into a DC must not be deleted.
        Selected selected(dc, brush);
        if (type == TYPE_BOX)
            dc->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
        else
            dc->Ellipse(r.left, r.top, r.right, r.bottom);
    }
    if (solid)
        ::DeleteObject(solid);
}

void CFormPainter::DrawArea(CDC* dc, const FormHeader& h, DWORD record) {
    const RECT r = RecordRect(h, record);
    // Counted differently from DrawShape: 0 is the silver hatch, and from 1 on the palette colour
    // is c - 1.
    const int c = h.layout.Word(record) & 0x0f;
    if (c == 0) {
        // Silver under the hatch, whether the background is drawn or not.
        ::FillRect(dc->GetSafeHdc(), &r, m_res.Brush(CFormDrawRes::BRUSH_SILVER));
        const COLORREF old = dc->SetBkColor(m_res.Colour(CFormDrawRes::COLOUR_SILVER));
        ::FillRect(dc->GetSafeHdc(), &r, m_res.Brush(CFormDrawRes::BRUSH_HATCH_BLACK));
        // Puts back the white that Paint set, for the records still to come.
        dc->SetBkColor(old);
        return;
    }
    HBRUSH solid = ::CreateSolidBrush(GetFillPaletteColor(c - 1));
    ::FillRect(dc->GetSafeHdc(), &r, solid);
    ::DeleteObject(solid);
}

// Drawn when the record's OFF_NEXT or OFF_DOWN word is 0; a record with both set shows nothing.
void CFormPainter::DrawEndStop(CDC* dc, const FormHeader& h, DWORD record) {
    const FormLayout& l = h.layout;
    if (l.Word(record + OFF_NEXT) != 0 && l.Word(record + OFF_DOWN) != 0)
        return;
    // BitBlt gives the 0 bits of a monochrome source the text colour, so the colour has to be set
    // before the copy.
    SetColour(dc, GetTextPaletteColor(0));
    // Compared in page coordinates, before the scroll offset is taken off.
    if (l.Short(record + OFF_BOTTOM) > l.PageBottom() || !m_res.EndStopDC())
        return;
    const RECT r = RecordRect(h, record);
    const SIZE size = m_res.EndStopSize();
    ::BitBlt(dc->GetSafeHdc(), r.left, r.top, size.cx, size.cy, m_res.EndStopDC(), 0, 0, SRCCOPY);
}

void CFormPainter::Paint(CDC* dc, FormHeader& h, CFormModule* module, const RECT& update,
                         int mode) {
    const FormLayout& l = h.layout;
    if (l.IsEmpty())
        return;
    // The DC may differ from the last one or have been reset, and a stale cache would skip
    // selections it needs.
    ForgetCache();
    dc->SetBkMode(TRANSPARENT);
    dc->SetBkColor(RGB(255, 255, 255));
    // The band is widened by 20 both ways, so records lying just outside the update rectangle are
    // drawn too.
    const int low = update.top - 20;
    const int high = update.bottom + 20;
    for (DWORD record : l.Records()) {
        const int top = l.Short(record + OFF_TOP);
        const int bottom = l.Short(record + OFF_BOTTOM);
        // The first test is in window coordinates, the second in page coordinates. With scrollY
        // 400, a record from 450 to 470 lies at 50 to 70 and reaches an update of 80 to 100,
        // widened to 60 to 120.
        if (!Reaches(top - h.scrollY, bottom - h.scrollY, low, high) ||
            !Reaches(top, bottom, l.PageTop(), l.PageBottom()))
            continue;
        // Drops the top bit and the low byte but keeps the editing bit, so that bit has to be
        // dealt with before the switch compares types.
        const WORD kind = l.Word(record) & 0x7f00;
        const BYTE type = static_cast<BYTE>(kind >> 8);
        if (kind & kBeingEdited) {
            // The editor lies inside the field's frame and shows the value;
            // the frame around it stays, so the field keeps its outline.
            const BYTE fieldType = static_cast<BYTE>((kind & ~kBeingEdited) >> 8);
            if (IsFieldType(fieldType))
                DrawValueFrame(dc, l.Byte(record + OFF_DISPLAY), RecordRect(h, record), m_res);
            continue;
        }
        switch (type) {
        case TYPE_RULE:
        case TYPE_BOX:
        case TYPE_ELLIPSE:
            DrawShape(dc, h, record, type);
            break;
        case TYPE_AREA:
            DrawArea(dc, h, record);
            break;
        case TYPE_END_STOP:
            DrawEndStop(dc, h, record);
            break;
        case TYPE_TEXT:
            DrawText(dc, h, record, l.Short(record + OFF_LEFT) - h.scrollX,
                     l.Short(record + OFF_TOP) - h.scrollY);
            break;
        default:
            if (IsFieldType(type))
                DrawFieldValue(dc, h, module, record, mode);
            break;
        }
    }
    DrawMarks(dc, h, module);
}

// Records where each field's mark goes, in page coordinates, so scrolling does not make the list
// stale; a changed layout or mark size does. Checks, options and pick fields get no spot.
void CFormPainter::BuildHotSpots(const FormHeader& h) {
    m_hotSpots.clear();
    const FormLayout& l = h.layout;
    for (DWORD record : l.Records()) {
        const BYTE type = l.GetRecordType(record);
        if (!IsFieldType(type) || type == TYPE_CHECK || type == TYPE_OPTION || type == TYPE_PICK)
            continue;
        HotSpot spot;
        spot.rect.left = l.Short(record + OFF_LEFT) + GetValueIndent(l.Byte(record + OFF_DISPLAY));
        spot.rect.top = l.Short(record + OFF_BOTTOM) - m_res.Font(l.Byte(record + OFF_FONT)).height;
        // Takes the gap off the cell again. A mark of 10 by 10 has a cell of 13 by 11 and gives a
        // spot 10 wide and 7 high.
        spot.rect.right = spot.rect.left + MarkCellWidth() - 3;
        spot.rect.bottom = spot.rect.top + MarkCellHeight() - 4;
        spot.record = static_cast<WORD>(record);
        m_hotSpots.push_back(spot);
    }
}

// Asks for the status at each paint, so a note added since the last one shows without new hot
// spots. A note and a bookkeeper entry share one mark, and protected fields are passed over, which
// matches ValueLeft leaving them no mark cell.
void CFormPainter::DrawMarks(CDC* dc, FormHeader& h, CFormModule* module) {
    if (!module || !m_res.MarkDC())
        return;
    const FormLayout& l = h.layout;
    for (const HotSpot& spot : m_hotSpots) {
        const BYTE type = l.GetRecordType(spot.record);
        const BYTE status =
            module->GetFieldStatus(h.form, h.copy, type, l.Word(spot.record + OFF_FIELD_INDEX));
        if (!(status & (FIELD_HAS_NOTE | FIELD_BOOKKEEPER)) ||
            (l.Byte(spot.record + OFF_ATTRIBUTES) & ATTR_PROTECTED))
            continue;
        ::BitBlt(dc->GetSafeHdc(), spot.rect.left - h.scrollX, spot.rect.top - h.scrollY,
                 spot.rect.right - spot.rect.left, spot.rect.bottom - spot.rect.top, m_res.MarkDC(),
                 0, 0, SRCCOPY);
    }
}
