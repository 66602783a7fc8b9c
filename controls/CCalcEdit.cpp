#include "controls/CCalcEdit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/CDropControl.h"
#include "controls/CalcText.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(CCalcEdit, CDropControlEdit)

BEGIN_MESSAGE_MAP(CCalcEdit, CDropControlEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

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
    // What the key replaces does not count: retyping "-5,000" over a
    // selected "-$5,000.00" must keep its sign and "12.5" its point.
    int start = 0, end = 0;
    GetSel(start, end);
    start = std::clamp(start, 0, text.GetLength());
    end = std::clamp(end, start, text.GetLength());
    const CString kept = text.Left(start) + text.Mid(end);
    const bool always = nChar == VK_BACK || (nChar >= '0' && nChar <= '9') || nChar == ',';
    const bool once = (nChar == '-' || nChar == '.') && kept.Find(static_cast<char>(nChar)) < 0;
    if (!always && !once)
        return;
    // A text limit counts what the user types: the currency sign and the
    // separators the edit writes itself must not use it up, or an amount
    // rewritten on leaving could no longer be typed on.
    const UINT limit = GetLimitText();
    const auto typed = [](const CString& t) {
        UINT n = 0;
        for (int i = 0; i < t.GetLength(); ++i)
            n += t[i] != '$' && t[i] != ',' ? 1u : 0u;
        return n;
    };
    if (nChar != VK_BACK && nChar != ',' && typed(kept) >= limit)
        return;
    SetLimitText(0);
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    SetLimitText(limit);
    GetWindowText(text);
    SetText(text);
}

void CCalcEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CDropControlEdit::OnKeyDown(nChar, nRepCnt, nFlags);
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

void CCalcEdit::OnSetFocus(CWnd* pOldWnd) {
    CDropControlEdit::OnSetFocus(pOldWnd);
    SetSel(0, -1);
}

void CCalcEdit::OnKillFocus(CWnd* pNewWnd) {
    if (CDropControl* owner = DropOwner())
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
