// The edit of a TEXT, NUMBER, DATE, SSN, PHONE or EIN input: a mask edit
// that knows its input and takes Enter as the move to what follows.
#pragma once

#include "controls/CMaskEdit.h"

struct InterviewInput;

class CInterviewEdit : public CMaskEdit {
    DECLARE_DYNCREATE(CInterviewEdit)
public:
    CInterviewEdit() = default;

    void SetInput(InterviewInput* input) { m_pInput = input; }
    InterviewInput* GetInput() const { return m_pInput; }
    // The user typed into it since its text was put in.
    BOOL IsChanged() const { return GetModify(); }

protected:
    UINT OnGetDlgCode() override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    InterviewInput* m_pInput = nullptr;
};
