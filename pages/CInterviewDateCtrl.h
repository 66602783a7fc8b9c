// Kept for scripts to come: no input type makes it yet; it knows its input.
#pragma once

#include "controls/CCalendarControl.h"

struct InterviewInput;

class CInterviewDateCtrl : public CCalendarControl {
    DECLARE_DYNCREATE(CInterviewDateCtrl)
public:
    CInterviewDateCtrl() = default;

    void SetInput(InterviewInput* input) { m_pInput = input; }
    InterviewInput* GetInput() const { return m_pInput; }

private:
    InterviewInput* m_pInput = nullptr;
};
