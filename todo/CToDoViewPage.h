// The options wizard's viewing page: completed items struck out or taken
// off the list, and the count of open items in the title.
#pragma once

#include "todo/CToDoOptionsPage.h"

class CToDoViewPage : public CToDoOptionsPage {
public:
    static constexpr UINT IDD = 149;
    enum { IDC_STRIKE = 1023, IDC_REMOVE = 1024, IDC_DISPLAY_COUNT = 1005, IDC_EXAMPLE = 1025 };
    explicit CToDoViewPage(CToDoOptions* sheet) : CToDoOptionsPage(IDD, sheet) {}
    BOOL OnInitDialog() override;

protected:
    void ShowValues() override;
    BOOL OnControl(UINT id, UINT code) override;
    void OnPaint() override;
};
