// The footer pane of a spreadsheet window; its window draws it.
#pragma once

#include "forms/CSBandWnd.h"

class CSFooterWnd : public CSBandWnd {
    DECLARE_DYNAMIC(CSFooterWnd)
public:
    CSFooterWnd() = default;

protected:
    void PaintBand(CSpreadSheetWindow& sheet, CDC* dc, const CRect& client) override;
};
