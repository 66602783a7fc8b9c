// The header pane of a spreadsheet window; its window draws it.
#pragma once

#include "forms/CSBandWnd.h"

class CSHeaderWnd : public CSBandWnd {
    DECLARE_DYNAMIC(CSHeaderWnd)
public:
    CSHeaderWnd() = default;

protected:
    void PaintBand(CSpreadSheetWindow& sheet, CDC* dc, const CRect& client) override;
};
