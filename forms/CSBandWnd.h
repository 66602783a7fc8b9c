// A band of a spreadsheet window above or below its table (the header or
// the footer pane): the window draws what the band shows.
#pragma once

#include "platform/framework/CWnd.h"

class CSpreadSheetWindow;

class CSBandWnd : public CWnd {
    DECLARE_DYNAMIC(CSBandWnd)
public:
    void SetSheet(CSpreadSheetWindow* sheet) { m_pSheet = sheet; }
    // Paints the band again at once, when it is there.
    void Redraw();

protected:
    CSBandWnd() = default;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    virtual void PaintBand(CSpreadSheetWindow& sheet, CDC* dc, const CRect& client) = 0;

private:
    CSpreadSheetWindow* m_pSheet = nullptr;
};
