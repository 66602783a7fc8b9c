#include "todo/CToDoDatePage.h"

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
    Picture(IDC_ASCENDING, 3, FALSE, "RADIO");
    Picture(IDC_DESCENDING, 3, FALSE, "RADIO");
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
    const UINT beside[2] = {IDC_ASCENDING, IDC_DESCENDING};
    for (int i = 0; i < 2; ++i) {
        CBMPImage image;
        CRect r;
        if (!ItemRect(beside[i], r) || !library->LoadBitmap(names[i], image))
            continue;
        image.DrawTransparent(&dc, r.right + 8, r.top, image.GetWidth(), image.GetHeight(), 0, 0,
                              kPictureKey);
    }
}
