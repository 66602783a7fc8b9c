// What the edits of the drop controls share: the drop button shows while
// the edit has the focus or the mouse is over the control, Tab goes to the
// control's parent, Alt+Down opens or closes the pop-down, and an edit by
// the user marks the field modified.
#pragma once

#include "platform/framework/CEdit.h"

class CDropControl;

class CDropControlEdit : public CEdit {
    DECLARE_DYNAMIC(CDropControlEdit)
public:
    BOOL IsModified() const { return m_bModified; }

protected:
    CDropControlEdit() = default;

    // The drop control the edit sits in; null in any other parent.
    CDropControl* DropOwner() const;
    // Tab goes to the control's parent instead of into the edit.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bModified = FALSE;
};
