// The common base of the windows that drop down under an edit (calculator
// keypad, calendar, state list): a bordered pop-up of its own window class
// with a bold and a normal font.  Subclasses size, place, show and hide it.
#pragma once

#include <cstddef>

#include "controls/CPadButton.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"

class CEdit;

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

    // Placing the pop-down: the owner control's window rectangle (FALSE when
    // there is none); the right edge it keeps clear of, 5 pixels inside its
    // parent (the screen when it has none); and the top of a pop-down `h`
    // high, just under `owner` or above it where the screen ends below.
    BOOL GetOwnerRect(CRect& owner) const;
    int GetRightLimit();
    static int TopUnder(const CRect& owner, int h);

    // The edit the pop-down writes into and the drop button that opens and
    // closes it; the edit's parent is the owner control.
    void SetOwnerEdit(CEdit* pEdit, CWnd* pButton);
    // Takes over the active window while open (see PopdownFilter); a click
    // on the drop button does not count as elsewhere.
    void InstallFilter();
    // Hides the window, lets the owner control tell its parent what the
    // edit holds now, and gives the edit the focus back.
    void CloseToEdit();
    void FocusOwnerEdit();
    // Tab and Shift+Tab: the focus to the next or previous enabled tab stop
    // among the children, round the ends; `placedOnly` passes over children
    // of no size.
    void MoveTabFocus(bool backwards, bool placedOnly);
    // For PreTranslateMessage: Tab in the pop-down moves the focus (see
    // MoveTabFocus), and a character typed while a child has the focus goes
    // to the pop-down itself (with `sysKeys`, Alt keys too).  TRUE when the
    // message was taken.
    BOOL HandleChildKeys(MSG* pMsg, bool placedOnly, bool sysKeys);

    // Makes one shown pad button for each slot, with ids from `firstId`
    // (flat captions on request); FALSE at the first that cannot be made,
    // the ones made kept for DestroyButtons.
    template <class B, std::size_t N>
    BOOL CreatePadButtons(B* (&buttons)[N], UINT firstId, bool flat) {
        for (std::size_t i = 0; i < N; ++i) {
            auto* button = new CPadButton;
            buttons[i] = button;
            if (!button->Create("", CRect(0, 0, 0, 0), this, static_cast<UINT>(firstId + i)))
                return FALSE;
            if (flat)
                button->SetFlatCaption();
            button->ShowWindow(SW_SHOW);
        }
        return TRUE;
    }
    template <class B, std::size_t N> static void DestroyButtons(B* (&buttons)[N]) {
        for (B*& button : buttons) {
            if (button && button->m_hWnd)
                button->DestroyWindow();
            delete button;
            button = nullptr;
        }
    }

    CFont* m_pExtraFont = nullptr; // for subclasses; owned

private:
    CEdit* m_pEditWnd = nullptr;
    CWnd* m_pOwnerButton = nullptr;
    CWnd* m_pOwnerControl = nullptr;
    int m_nCellSize = 0;
    CString m_className;
    CFont* m_pBoldFont = nullptr;
    CFont* m_pNormalFont = nullptr;
};
