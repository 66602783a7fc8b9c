/*
 * Draws the rows of a state list and turns the closing keys into a choice. Each row is filled
 * first, then its text is drawn whole or, with a tab width set, in two columns. OnGetDlgCode
 * claims the keys from the dialog, so that OnKeyDown can hand the selection to the pop-down that
 * is the list's parent.
 */
#include "controls/CStateListBox.h"

#include <algorithm>
#include <string>

#include "controls/C3DPopdownState.h"
#include "platform/framework/CClientDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNCREATE(CStateListBox, CListBox)

void CStateListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // At least 16 pixels, and never less than the list's font needs, or
    // the next row would cut off the descenders.
    int height = 16;
    // Without a window there is no font to measure, and the height stays at 16.
    if (m_hWnd) {
        CClientDC dc(this);
        CFont* font = GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        TEXTMETRIC tm{};
        if (dc.GetTextMetrics(&tm))
            height = std::max(height, static_cast<int>(tm.tmHeight));
        // The old font goes back in before the DC is released at the end of the block.
        if (old)
            dc.SelectObject(old);
    }
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(height);
}

void CStateListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    // Windows sends item -1 for an empty list that has the focus; as a UINT it is huge, so the
    // cast is what makes it negative.
    if (!dis || static_cast<int>(dis->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    CRect r(dis->rcItem);
    dc->FillSolidRect(&r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    CString text;
    GetText(static_cast<int>(dis->itemID), text);
    const std::string s(text.GetString());
    const size_t colon = s.find(": ");
    CRect textRect = r;
    textRect.left += 2;
    if (m_nTabWidth > 0 && colon != std::string::npos) {
        dc->DrawText(s.substr(0, colon).c_str(), -1, &textRect,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // With "TX: Texas" the colon is at 2: "TX" is drawn at the left and the text from index 4,
        // "Texas", at the tab.
        textRect.left = r.left + m_nTabWidth;
        dc->DrawText(s.substr(colon + 2).c_str(), -1, &textRect,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    } else {
        dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // Drawn last, as the fill would cover it.
    if (dis->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&r);
}

UINT CStateListBox::OnGetDlgCode() {
    // Without this a dialog would take Tab, Enter and Escape for itself.
    return DLGC_WANTALLKEYS;
}

void CStateListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN || nChar == VK_TAB || nChar == VK_ESCAPE || nChar == VK_SPACE) {
        // Under a parent of another class these keys are handled as in a plain list box.
        if (auto* popdown = dynamic_cast<C3DPopdownState*>(GetParent())) {
            popdown->TakeSelection(TRUE);
            return;
        }
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
