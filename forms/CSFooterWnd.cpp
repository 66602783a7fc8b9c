/*
 * Hands the footer's painting to the sheet, which fills the pane.
 */
#include "forms/CSFooterWnd.h"

#include "forms/CSpreadSheetWindow.h"

IMPLEMENT_DYNAMIC(CSFooterWnd, CSBandWnd)

void CSFooterWnd::PaintBand(CSpreadSheetWindow& sheet, CDC* dc, const CRect& client) {
    sheet.PaintFooter(dc, client);
}
