// The calculator control's edit: it takes digits, ",", one "-" and one "."
// and regroups the thousands as the user types; leaving it rewrites the
// value in the edit's mode (currency, percent or number) and decimals.
#pragma once

#include "controls/CDropControlEdit.h"

class CCalcEdit : public CDropControlEdit {
    DECLARE_DYNAMIC(CCalcEdit)
public:
    CCalcEdit() = default;

    // Formats and shows a value; returns 1.
    int SetValue(double value);
    // Regroups a text as typed and shows it, keeping the caret where it was
    // relative to the end.
    void SetText(LPCTSTR text);
    void SetFormat(int mode, int decimals) {
        m_nMode = mode;
        m_nDecimals = decimals;
    }
    void SetRange(double low, double high) {
        m_dMin = low;
        m_dMax = high;
    }
    double GetMin() const { return m_dMin; }
    double GetMax() const { return m_dMax; }
    int GetMode() const { return m_nMode; }
    int GetDecimals() const { return m_nDecimals; }

    static constexpr double kDefaultMax = 170000000000000.0;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nDecimals = 2;
    double m_dMin = -kDefaultMax;
    double m_dMax = kDefaultMax;
    int m_nMode = 0;
};
