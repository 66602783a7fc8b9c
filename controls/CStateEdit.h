// The state control's edit: it completes what is typed from the pop-down's
// entries, and Up, Down and Alt+Down reach the list.
#pragma once

#include "platform/framework/CEdit.h"

class CStateEdit : public CEdit {
    DECLARE_DYNAMIC(CStateEdit)
public:
    CStateEdit() = default;

protected:
    void Complete();
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    // Completion sets the text, which notifies EN_UPDATE again.
    BOOL m_bCompleting = FALSE;
};
