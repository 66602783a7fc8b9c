// The owner-drawn list of the state pop-down: window or highlight colours,
// and, with a tab width, the text before ": " at the left and the rest at
// the tab.  Enter, Tab, Escape and Space take the selected entry.
#pragma once

#include "platform/framework/CListBox.h"

class CStateListBox : public CListBox {
    DECLARE_DYNCREATE(CStateListBox)
public:
    CStateListBox() = default;

    void SetTabWidth(int width) { m_nTabWidth = width; }
    int GetTabWidth() const { return m_nTabWidth; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;

private:
    int m_nTabWidth = 0;
};
