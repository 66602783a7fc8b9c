// The common base of the windows that drop down under an edit (calculator
// keypad, calendar, state list): a bordered pop-up of its own window class
// with a bold and a normal font.  Subclasses size, place, show and hide it.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"

class C3DPopdownChild : public CWnd {
    DECLARE_DYNAMIC(C3DPopdownChild)
public:
    C3DPopdownChild();
    ~C3DPopdownChild() override;

    void SetOwnerControl(CWnd* pOwner) { m_pOwnerControl = pOwner; }
    CWnd* GetOwnerControl() const { return m_pOwnerControl; }

    // A hidden pop-up of no size with `pOwner` as parent.
    BOOL CreatePopup(CWnd* pOwner);

    virtual void HidePopup();
    virtual void ShowPopup();
    virtual int GetPopupWidth();
    virtual int GetPopupHeight();
    virtual void PositionPopup(CWnd* pRelativeTo);

    // Two cells and a margin: the width subclasses lay their grid out in.
    int GetExtent() const { return 2 * m_nCellSize + 8; }
    void SetCellSize(int size) { m_nCellSize = size; }
    CFont* GetBoldFont() const { return m_pBoldFont; }
    CFont* GetNormalFont() const { return m_pNormalFont; }
    const CString& GetClassName() const { return m_className; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

    CFont* m_pExtraFont = nullptr; // for subclasses; owned

private:
    CWnd* m_pOwnerControl = nullptr;
    int m_nCellSize = 0;
    CString m_className;
    CFont* m_pBoldFont = nullptr;
    CFont* m_pNormalFont = nullptr;
};
