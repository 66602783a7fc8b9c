// The options wizard's reminder page: whether reminders come, and how far
// ahead they look.
#pragma once

#include "todo/CToDoOptionsPage.h"

class CToDoReminderPage : public CToDoOptionsPage {
public:
    static constexpr UINT IDD = 150;
    enum { IDC_REMIND = 1033, IDC_UNITS = 1005, IDC_TYPE = 1026 };
    explicit CToDoReminderPage(CToDoOptions* sheet) : CToDoOptionsPage(IDD, sheet, TRUE) {}
    BOOL OnInitDialog() override;

protected:
    void ShowValues() override;
    BOOL OnControl(UINT id, UINT code) override;
};
