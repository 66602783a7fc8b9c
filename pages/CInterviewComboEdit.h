// The edit of a LIST input's combo box: Enter moves on from the list as it
// does from any other input of an interview.
#pragma once

#include "platform/framework/CEdit.h"

class CInterviewComboEdit : public CEdit {
    DECLARE_DYNCREATE(CInterviewComboEdit)
public:
    CInterviewComboEdit() = default;

protected:
    UINT OnGetDlgCode() override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
