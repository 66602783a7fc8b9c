// What the calculator, calendar and state controls share: a framed ground
// holding one edit (child id 0xFFFF) and a drop button (command 1025) that
// shows while the mouse is over the control or its edit has the focus, and
// a pop-down under it.  The control's parent sees it as one edit: the edit's
// notifications come under the control's own id, Tab goes to the parent.
#pragma once

#include "controls/C3DPopdownChild.h"
#include "controls/CBkgndWnd.h"
#include "controls/CPopBttn.h"
#include "platform/core/CString.h"
#include "platform/framework/CEdit.h"

class CDropControl : public CBkgndWnd {
    DECLARE_DYNAMIC(CDropControl)
public:
    static constexpr UINT kEditId = 0xFFFF;
    static constexpr UINT kButtonId = 1025;

    CDropControl() = default;

    virtual BOOL EnableControl(BOOL bEnable);
    // Edit codes are posted to the parent under the control's id; code 0
    // keeps the edit's text as the last one saved.
    virtual void NotifyParent(UINT nCode);

    void ShowDropButton(BOOL bShow);
    BOOL IsButtonShown() const { return m_bButtonShown; }
    void GetEditText(CString& text) const;
    int GetEditText(LPTSTR buffer, int max) const;
    void SetButtonCaption(const CString& caption);
    void SetButtonIcon(LPCTSTR name, int placement);
    const CString& GetLastText() const { return m_strLastText; }
    CPopBttn& GetButton() { return m_button; }

    // For the edit: the hover rule, Tab to the parent, Alt+Down.
    void EditMouseMove(CEdit& edit, UINT nFlags, CPoint point);
    void PostTab(UINT nRepCnt, UINT nFlags);
    void TogglePopdown();
    virtual CEdit& DropEdit() = 0;
    virtual C3DPopdownChild& Popdown() = 0;

protected:
    virtual LPCTSTR ButtonTip() const = 0;
    // Creates the pop-down once the edit and the button's owner exist.
    virtual BOOL CreatePopdown() = 0;
    // Whether the button may hide: the pop-down is closed and the focus is
    // not in the edit.
    virtual BOOL MayHideButton();
    // The edit's creation style and id are fixed; the edit's class decides
    // the rest.
    BOOL Layout();
    // The frame one pixel inside the client: `topLeft` on the top and left
    // edges, `bottomRight` on the others.
    void DrawInnerFrame(CDC& dc, COLORREF topLeft, COLORREF bottomRight);
    // The focus is on the edit, the drop button or in the open pop-down.
    bool FocusStaysInside();
    // The edit notifications passed on as they come.
    static bool IsPassedOn(UINT nCode);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // An edit notification; the base passes it on (see NotifyParent).
    virtual void OnEditNotify(UINT nCode);
    DECLARE_MESSAGE_MAP()

    CPopBttn m_button;
    BOOL m_bButtonShown = FALSE;
    CString m_strLastText;
};
