// The edit laid over the field being typed into: a picture edit whose keys
// and characters its form window sees first, so that navigation keys,
// Insert, Escape and the pick-list key act on the form, and every character
// typed marks the form changed.
#pragma once

#include "controls/CPicEdit.h"

class CFormWnd;

class CFieldEdit : public CPicEdit {
public:
    CFieldEdit() = default;
    ~CFieldEdit() override;

    void SetOwnerForm(CFormWnd* owner) { m_pOwner = owner; }
    CFormWnd* GetOwnerForm() const { return m_pOwner; }

    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CFormWnd* m_pOwner = nullptr;
};
