// The state control's edit: it completes what is typed from the pop-down's
// entries, and Up, Down and Alt+Down reach the list.
#pragma once

#include "controls/CDropControlEdit.h"

class CStateEdit : public CDropControlEdit {
    DECLARE_DYNAMIC(CStateEdit)
public:
    CStateEdit() = default;

protected:
    void Complete();
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    DECLARE_MESSAGE_MAP()

private:
    // Completion sets the text, which notifies EN_UPDATE again.
    BOOL m_bCompleting = FALSE;
};
