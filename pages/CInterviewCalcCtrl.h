// The calculator of a CURRENCY input; it knows its input.
#pragma once

#include "controls/CCalculatorControl.h"

struct InterviewInput;

class CInterviewCalcCtrl : public CCalculatorControl {
    DECLARE_DYNCREATE(CInterviewCalcCtrl)
public:
    CInterviewCalcCtrl() = default;

    void SetInput(InterviewInput* input) { m_pInput = input; }
    InterviewInput* GetInput() const { return m_pInput; }
    // The user changed the amount: the calculator's own flag or its edit's.
    BOOL IsChanged() { return GetEdit().IsModified() || GetEdit().GetModify(); }

private:
    InterviewInput* m_pInput = nullptr;
};
