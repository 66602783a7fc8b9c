/*
 * Joins a calculator edit and its keypad, and converts between the field's text and a number.
 */
#include "controls/CCalculatorControl.h"

#include "controls/CalcText.h"

IMPLEMENT_DYNAMIC(CCalculatorControl, CDropControl)

CCalculatorControl::~CCalculatorControl() {
    if (m_popdown.m_hWnd)
        m_popdown.DestroyWindow();
}

BOOL CCalculatorControl::CreatePopdown() {
    return m_popdown.Create(GetParent(), &m_edit, &m_button);
}

void CCalculatorControl::SetValue(double value) {
    // The edit holds a percent as a fraction, so a value of 5 is passed on as 0.05.
    if (m_edit.GetMode() == CalcText::kPercent)
        value /= 100;
    m_edit.SetValue(value);
}

double CCalculatorControl::GetValue() const {
    CString text;
    GetEditText(text);
    // The whole text counts (no cap); "$", "%" and "," drop out.
    return CalcText::ParseMoney(text, 0);
}

void CCalculatorControl::SetText(LPCTSTR text) {
    if (m_edit.m_hWnd)
        m_edit.SetText(text);
}
