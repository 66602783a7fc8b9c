// The calculator keypad that drops below a calculator control.  It has no
// display of its own: every entry and result is written into the owner's
// edit (CalcKeypad does the arithmetic).  "=", Enter, "%", Escape, Space,
// Alt, Alt+Down, the drop button and activating another window close it.
#pragma once

#include <memory>

#include "controls/C3DPopdownChild.h"
#include "controls/CBtnCtrl.h"
#include "controls/CalcKeypad.h"

class CCalcEdit;

class C3DPopdownCalc : public C3DPopdownChild,
                       private CalcKeypad::Host,
                       private CalcKeypad::Display {
    DECLARE_DYNAMIC(C3DPopdownCalc)
public:
    static constexpr int kKeyCount = 25;
    static constexpr int kFirstKey = 101;

    C3DPopdownCalc();
    ~C3DPopdownCalc() override;

    BOOL Create(CWnd* pParent, CCalcEdit* pEdit, CWnd* pButton);

    void HidePopup() override;
    void ShowPopup() override;
    int GetPopupWidth() override;
    int GetPopupHeight() override;
    void PositionPopup(CWnd* pRelativeTo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CalcKeypad& GetKeypad() { return m_keypad; }
    CBtnCtrl* GetKey(int id) const;
    // Works a key as the keyboard does: focus, pressed look, command.
    void WorkKey(int id);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayoutKeys();

    // CalcKeypad::Host
    void Warn(LPCTSTR text) override;
    void Close() override;
    // CalcKeypad::Display
    int GetMode() const override;
    int GetDecimals() const override;
    double GetMin() const override;
    double GetMax() const override;
    void SetValue(double value) override;
    CString GetText() const override;
    void SetText(LPCTSTR text) override;

    CBtnCtrl* m_apKeys[kKeyCount] = {};
    CWnd* m_pActiveWnd = nullptr;
    CCalcEdit* m_pOwnerEdit = nullptr;
    BOOL m_bKeysLaidOut = FALSE;
    int m_nCharWidth = 8;
    int m_nCharHeight = 16;
    CalcKeypad m_keypad;
};
