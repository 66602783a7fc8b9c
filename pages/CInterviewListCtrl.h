// Kept for scripts to come: no input type makes it yet; it knows its input.
#pragma once

#include "controls/CStateControl.h"

struct InterviewInput;

class CInterviewListCtrl : public CStateControl {
    DECLARE_DYNCREATE(CInterviewListCtrl)
public:
    CInterviewListCtrl() = default;

    void SetInput(InterviewInput* input) { m_pInput = input; }
    InterviewInput* GetInput() const { return m_pInput; }

private:
    InterviewInput* m_pInput = nullptr;
};
