// Paints a form copy from its layout: printed texts, rules, boxes, areas,
// ellipses, end stops, and every field's value as the content module has
// it, in the colour of its display class.  The form window owns one and
// paints through it; tests paint into a recording DC the same way.
#pragma once

#include <vector>

#include "forms/FormHeader.h"
#include "platform/core/WinTypes.h"

class CDC;
class CFormDrawRes;
class CFormModule;

class CFormPainter {
public:
    // Painting modes: a full refresh first paints every marked value white.
    enum { MODE_NORMAL = 0, MODE_ERASE_MARKED = 1, MODE_CLEAR_MARK = 2 };

    // A note or bookkeeper mark's place, in layout units.
    struct HotSpot {
        RECT rect;
        WORD record;
    };

    explicit CFormPainter(const CFormDrawRes& res) : m_res(res) {}

    // Paints the records that reach into `update` (client co-ordinates).
    void Paint(CDC* dc, FormHeader& header, CFormModule* module, const RECT& update,
               int mode = MODE_NORMAL);
    // Paints one field's value (and its frame).
    void DrawFieldValue(CDC* dc, FormHeader& header, CFormModule* module, DWORD record,
                        int mode = MODE_NORMAL);
    void DrawPickValue(CDC* dc, FormHeader& header, CFormModule* module, DWORD record,
                       int mode = MODE_NORMAL);
    // The colour class a field's value is drawn in (1 plain, 2 erased,
    // 3 overridden, 4 calculated, 5 protected or restricted).
    static int GetDisplayClass(const FormLayout& layout, DWORD record, BYTE status, int mode);

    // Where the note and bookkeeper marks go, for every text-like field.
    void BuildHotSpots(const FormHeader& header);
    const std::vector<HotSpot>& HotSpots() const { return m_hotSpots; }
    void DrawMarks(CDC* dc, FormHeader& header, CFormModule* module);
    int MarkCellWidth() const;
    int MarkCellHeight() const;

    void ForgetCache() {
        m_font = -1;
        m_colourSet = false;
    }

private:
    void SelectFont(CDC* dc, int font);
    void SetColour(CDC* dc, COLORREF colour);
    void DrawText(CDC* dc, FormHeader& header, DWORD record, int x, int y);
    void DrawShape(CDC* dc, const FormHeader& header, DWORD record, BYTE type);
    void DrawArea(CDC* dc, const FormHeader& header, DWORD record);
    void DrawEndStop(CDC* dc, const FormHeader& header, DWORD record);
    // Left edge of a left-aligned value.
    int ValueLeft(const FormHeader& header, DWORD record, bool markCell) const;
    int ValueTop(const FormHeader& header, DWORD record) const;

    const CFormDrawRes& m_res;
    int m_font = -1;
    COLORREF m_colour = 0;
    bool m_colourSet = false;
    std::vector<HotSpot> m_hotSpots;
};
