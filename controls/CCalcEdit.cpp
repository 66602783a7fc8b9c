#include "controls/CCalcEdit.h"

#include <cmath>
#include <cstring>

#include "controls/CDropControl.h"
#include "controls/CalcText.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(CCalcEdit, CEdit)

BEGIN_MESSAGE_MAP(CCalcEdit, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// The context bit of a key's flags: Alt is down.
constexpr UINT kAltDown = 0x2000;

CDropControl* Owner(const CWnd* edit) {
    return dynamic_cast<CDropControl*>(edit->GetParent());
}

} // namespace

int CCalcEdit::SetValue(double value) {
    SetText(CalcText::FormatValue(value, m_nMode, m_nDecimals));
    return 1;
}

void CCalcEdit::SetText(LPCTSTR text) {
    const CString passed(text ? text : "");
    int start = 0, end = 0;
    if (m_hWnd)
        GetSel(start, end);
    const CString shown = CalcText::Regroup(passed);
    if (!m_hWnd)
        return;
    SetWindowText(shown);
    int caret = start + (shown.GetLength() - passed.GetLength());
    if (caret < 0)
        caret = 0;
    if (caret > shown.GetLength())
        caret = shown.GetLength();
    SetSel(caret, caret);
}

void CCalcEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB)
        return;
    CString text;
    GetWindowText(text);
    const bool always = nChar == VK_BACK || (nChar >= '0' && nChar <= '9') || nChar == ',';
    const bool once = (nChar == '-' || nChar == '.') && text.Find(static_cast<char>(nChar)) < 0;
    if (!always && !once)
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    GetWindowText(text);
    SetText(text);
}

void CCalcEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB) {
        if (CDropControl* owner = Owner(this))
            owner->PostTab(nRepCnt, nFlags);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_DELETE && ::GetKeyState(VK_SHIFT) >= 0) {
        CString text;
        GetWindowText(text);
        SetText(text);
        int start = 0, end = 0;
        GetSel(start, end);
        GetWindowText(text);
        // The separator comes back with the regrouping: the caret stays in
        // front of it instead of jumping over it.
        if (start == end && start >= 1 && text[start - 1] == ',')
            SetSel(start - 1, start - 1);
    }
}

void CCalcEdit::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool alt = (nFlags & kAltDown) || ::GetKeyState(VK_MENU) < 0;
    if (nChar == VK_DOWN && alt)
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, CDropControl::kButtonId, 0);
    CEdit::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CCalcEdit::OnSetFocus(CWnd* pOldWnd) {
    if (CDropControl* owner = Owner(this))
        owner->ShowDropButton(TRUE);
    CEdit::OnSetFocus(pOldWnd);
    SetSel(0, -1);
}

void CCalcEdit::OnKillFocus(CWnd* pNewWnd) {
    if (CDropControl* owner = Owner(this))
        owner->ShowDropButton(FALSE);
    CEdit::OnKillFocus(pNewWnd);
    CString text;
    GetWindowText(text);
    text = CalcText::WithoutSeparators(text);
    if (text.IsEmpty())
        return;
    double value = 0;
    switch (m_nMode) {
    case CalcText::kCurrency:
        value = CalcText::ParseMoney(text);
        break;
    case CalcText::kPercent:
        value = CalcText::ParseNumber(text) / 100;
        break;
    default:
        value = CalcText::ParseNumber(text);
        break;
    }
    if (std::isinf(value))
        value = 0;
    SetValue(value);
    SetSel(0, 0, TRUE);
}

void CCalcEdit::OnMouseMove(UINT nFlags, CPoint point) {
    if (CDropControl* owner = Owner(this); owner && !(nFlags & MK_LBUTTON)) {
        owner->EditMouseMove(*this, nFlags, point);
        return;
    }
    CEdit::OnMouseMove(nFlags, point);
}

BOOL CCalcEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
        m_bModified = TRUE;
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CCalcEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EM_SETMODIFY)
        m_bModified = wParam != 0;
    return CEdit::WindowProc(message, wParam, lParam);
}
