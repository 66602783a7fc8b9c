// The drop-down button beside the calculator, calendar and state edits.  It
// behaves as a button control, tells its parent (WM_USER) when the mouse
// leaves it, and closes the owner's pop-down when a click on it ends outside
// it.
#pragma once

#include "controls/C3DPopdownChild.h"
#include "controls/CBtnCtrl.h"

class CPopBttn : public CBtnCtrl {
    DECLARE_DYNAMIC(CPopBttn)
public:
    CPopBttn() = default;

    void SetPopdown(C3DPopdownChild* pPopdown) { m_pPopdown = pPopdown; }
    C3DPopdownChild* GetPopdown() const { return m_pPopdown; }

protected:
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    C3DPopdownChild* m_pPopdown = nullptr;
};
