// The options wizard's sort page: the primary key as three picture radio
// buttons and, for each key, the key that orders items equal under it.
#pragma once

#include "todo/CToDoOptionsPage.h"

class CToDoSortPage : public CToDoOptionsPage {
public:
    static constexpr UINT IDD = 147;
    enum { IDC_KEY_TEXT = 1005, IDC_KEY_DUE = 1006, IDC_KEY_DONE = 1008 };
    enum { IDC_ITEM_SECOND = 1016, IDC_DUE_SECOND = 1017, IDC_DONE_SECOND = 1020 };
    enum { IDC_ICON1 = 1018, IDC_ICON2 = 1019 };
    explicit CToDoSortPage(CToDoOptions* sheet) : CToDoOptionsPage(IDD, sheet) {}
    BOOL OnInitDialog() override;

protected:
    void ShowValues() override;
    BOOL OnControl(UINT id, UINT code) override;
    void OnPaint() override;
};
