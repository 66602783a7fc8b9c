/*
 * Hands the header's painting to the sheet, which fills the pane.
 */
#include "forms/CSHeaderWnd.h"

#include "forms/CSpreadSheetWindow.h"

IMPLEMENT_DYNAMIC(CSHeaderWnd, CSBandWnd)

void CSHeaderWnd::PaintBand(CSpreadSheetWindow& sheet, CDC* dc, const CRect& client) {
    sheet.PaintHeader(dc, client);
}
