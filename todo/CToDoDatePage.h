// The options wizard's date page: whether dates ascend or descend.
#pragma once

#include "todo/CToDoOptionsPage.h"

class CToDoDatePage : public CToDoOptionsPage {
public:
    static constexpr UINT IDD = 148;
    enum { IDC_ASCENDING = 1005, IDC_DESCENDING = 1006 };
    explicit CToDoDatePage(CToDoOptions* sheet) : CToDoOptionsPage(IDD, sheet) {}
    BOOL OnInitDialog() override;

protected:
    void ShowValues() override;
    BOOL OnControl(UINT id, UINT code) override;
    void OnPaint() override;
};
