/*
 * Shows and edits two viewing options and paints an example picture. Clicks change the options
 * sheet's working values directly, and ShowValues sets the controls from those same values, so the
 * page holds no copy of its own.
 */
#include "todo/CToDoViewPage.h"

#include <cstdio>

#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ListBoxDefs.h"
#include "todo/CToDoOptions.h"

BOOL CToDoViewPage::OnInitDialog() {
    Picture(IDC_STRIKE, 3, FALSE, "RADIO", TRUE);
    Picture(IDC_REMOVE, 3, FALSE, "RADIO", TRUE);
    Picture(IDC_DISPLAY_COUNT, 5, FALSE, "CHECK", TRUE);
    return CToDoOptionsPage::OnInitDialog();
}

void CToDoViewPage::ShowValues() {
    const CToDoOptions::Values& v = m_pOptions->Working();
    // One flag drives both radio buttons, so exactly one of them is checked.
    Check(IDC_STRIKE, !v.removeDone);
    Check(IDC_REMOVE, v.removeDone);
    Check(IDC_DISPLAY_COUNT, v.displayCount);
}

BOOL CToDoViewPage::OnControl(UINT id, UINT code) {
    if (code != BN_CLICKED)
        return FALSE;
    CToDoOptions::Values& v = m_pOptions->Working();
    if (id == IDC_STRIKE || id == IDC_REMOVE) {
        // Compares ids instead of toggling, so clicking the button already chosen changes nothing.
        v.removeDone = id == IDC_REMOVE;
        return TRUE;
    }
    if (id == IDC_DISPLAY_COUNT) {
        v.displayCount = !v.displayCount;
        return TRUE;
    }
    return FALSE;
}

void CToDoViewPage::OnPaint() {
    // Created before any return, because its constructor begins the paint and validates the
    // window; otherwise WM_PAINT would keep coming when the picture is missing.
    CPaintDC dc(this);
    DrawDecorations(&dc);
    const CBMPLibrary* library = m_pOptions->Library();
    CBMPImage image;
    CRect r;
    if (!library || !library->IsOpen() || !ItemRect(IDC_EXAMPLE, r) ||
        !library->LoadBitmap("TODO_OPT3_EXBMP", image))
        return;
    image.DrawTransparent(&dc, r.left, r.top, image.GetWidth(), image.GetHeight(), 0, 0,
                          kPictureKey);
}
