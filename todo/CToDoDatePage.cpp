/*
 * Lets the user choose ascending or descending dates with two picture radio buttons. ShowValues
 * copies the options sheet's working values to the buttons, and OnControl writes a click back to
 * them. Painting adds an arrow picture beside each button, taken from the sheet's bitmap library.
 */
#include "todo/CToDoDatePage.h"

#include <algorithm>
#include <cstdio>

#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ListBoxDefs.h"
#include "todo/CToDoOptions.h"

BOOL CToDoDatePage::OnInitDialog() {
    Picture(IDC_ASCENDING, 3, FALSE, "RADIO", TRUE);
    Picture(IDC_DESCENDING, 3, FALSE, "RADIO", TRUE);
    return CToDoOptionsPage::OnInitDialog();
}

void CToDoDatePage::ShowValues() {
    const CToDoOptions::Values& v = m_pOptions->Working();
    Check(IDC_ASCENDING, v.ascending);
    Check(IDC_DESCENDING, !v.ascending);
}

BOOL CToDoDatePage::OnControl(UINT id, UINT code) {
    if (code != BN_CLICKED || (id != IDC_ASCENDING && id != IDC_DESCENDING))
        return FALSE;
    m_pOptions->Working().ascending = id == IDC_ASCENDING;
    return TRUE;
}

void CToDoDatePage::OnPaint() {
    CPaintDC dc(this);
    DrawDecorations(&dc);
    const CBMPLibrary* library = m_pOptions->Library();
    if (!library || !library->IsOpen())
        return;
    const char* names[2] = {"TODO_OPT_PG2ASC", "TODO_OPT_PG2DES"};
    CRect rects[2];
    // Both rectangles are needed before either arrow is drawn, because they share one column:
    // right edges of 90 and 110 put both arrows at 118.
    if (!ItemRect(IDC_ASCENDING, rects[0]) || !ItemRect(IDC_DESCENDING, rects[1]))
        return;
    // One column of arrows beside both words, however long each is.
    const int x = std::max(rects[0].right, rects[1].right) + 8;
    for (int i = 0; i < 2; ++i) {
        CBMPImage image;
        // A picture that does not load leaves out its own arrow only.
        if (!library->LoadBitmap(names[i], image))
            continue;
        image.DrawTransparent(&dc, x, rects[i].top, image.GetWidth(), image.GetHeight(), 0, 0,
                              kPictureKey);
    }
}
