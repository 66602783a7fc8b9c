// The picture radio button or check box of a RADIO or CHECK input: it knows
// its input, remembers that the user changed it, and takes Enter as the move
// to what follows.
#pragma once

#include "controls/CAnimTimer.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPLibrary.h"

struct InterviewInput;

class CInterviewButton : public CBMPButton {
    DECLARE_DYNCREATE(CInterviewButton)
public:
    // The program's shared pictures and animation registry.
    CInterviewButton();

    void SetInput(InterviewInput* input) { m_pInput = input; }
    InterviewInput* GetInput() const { return m_pInput; }
    BOOL IsChanged() const { return m_bChanged; }

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    InterviewInput* m_pInput = nullptr;
    BOOL m_bChanged = FALSE;
    BOOL m_bKeyDownSeen = FALSE;
    // Where the program keeps none: a button then has no pictures.
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
};
