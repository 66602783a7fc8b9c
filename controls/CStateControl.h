// The state and province picker: an edit that completes what is typed, a
// drop button and a pop-down list of codes, names or the owner's own
// entries.  The parent sees it as one edit.
#pragma once

#include "controls/C3DPopdownState.h"
#include "controls/CDropControl.h"
#include "controls/CStateEdit.h"

class CStateControl : public CDropControl {
    DECLARE_DYNAMIC(CStateControl)
public:
    CStateControl() = default;
    ~CStateControl() override;

    BOOL SetMode(int mode) { return m_popdown.SetMode(mode); }
    CString GetStateCode() const;
    CString GetStateName() const;
    // Edit codes are sent to the parent under the control's id; code 0 is
    // sent only when the edit's text differs from the value taken when the
    // edit got the focus.
    void NotifyParent(UINT nCode) override;
    BOOL EnableControl(BOOL bEnable) override;

    CStateEdit& GetEdit() { return m_edit; }
    C3DPopdownState& GetPopdownList() { return m_popdown; }
    CEdit& DropEdit() override { return m_edit; }
    C3DPopdownChild& Popdown() override { return m_popdown; }

protected:
    LPCTSTR ButtonTip() const override { return ""; }
    BOOL CreatePopdown() override;
    void OnEditNotify(UINT nCode) override;
    // A frame one pixel inside: light on the top and left, dark on the
    // right and bottom.
    void OnPaint() override;
    void OnSetFocus(CWnd* pOldWnd) override;

    CStateEdit m_edit;
    C3DPopdownState m_popdown;
};
