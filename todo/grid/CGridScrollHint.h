// The small window that tells which row or column the scroll thumb is at
// while it is dragged.  It stays hidden otherwise.
#pragma once

#include "platform/framework/CWnd.h"

class CGridScrollHint : public CWnd {
public:
    BOOL Create(CWnd* parent, UINT id);

    void SetText(LPCTSTR text, BOOL redraw = TRUE);
    const CString& GetText() const { return m_text; }
    void SetFont(HFONT font);
    // Bits: 0x04 centred, 0x02 left of the point, else right of it;
    // 0x20 centred, 0x10 above, else below.
    void SetAlign(int bits) { m_align = bits; }
    // Places the hint by the point (parent client coordinates), kept inside
    // the parent.
    void Move(int x, int y, int minWidth);
    void Show();
    void Hide();
    void SetColors(COLORREF text, COLORREF back) {
        m_textColor = text;
        m_backColor = back;
    }
    // Where Move would put the hint, without moving it.
    RECT Place(int x, int y, int minWidth) const;

protected:
    void OnPaint() override;

private:
    int TextWidth() const;

    CString m_text;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backColor = RGB(255, 255, 0);
    int m_align = 1;
    HFONT m_font = nullptr;
    int m_lineHeight = 16;
};
