// The money, percent and number entry control: a calculator edit, a drop
// button and the keypad that drops below it.
#pragma once

#include "controls/C3DPopdownCalc.h"
#include "controls/CCalcEdit.h"
#include "controls/CDropControl.h"

class CCalculatorControl : public CDropControl {
    DECLARE_DYNAMIC(CCalculatorControl)
public:
    CCalculatorControl() = default;
    ~CCalculatorControl() override;

    void SetFormat(int mode, int decimals) { m_edit.SetFormat(mode, decimals); }
    // Percent values are whole percents: 5 is five per cent.
    void SetValue(double value);
    void SetValue(int value) { SetValue(static_cast<double>(value)); }
    // The field's number; a leading "-" or "(" keeps its sign.
    double GetValue() const;
    void SetText(LPCTSTR text);
    // The lowest and highest value the keypad lets a result reach.
    void SetRange(double low, double high) { m_edit.SetRange(low, high); }

    CCalcEdit& GetEdit() { return m_edit; }
    C3DPopdownCalc& GetKeypad() { return m_popdown; }
    CEdit& DropEdit() override { return m_edit; }
    C3DPopdownChild& Popdown() override { return m_popdown; }

protected:
    LPCTSTR ButtonTip() const override { return "Click here to view or hide calculator!"; }
    BOOL CreatePopdown() override;

    CCalcEdit m_edit;
    C3DPopdownCalc m_popdown;
};
