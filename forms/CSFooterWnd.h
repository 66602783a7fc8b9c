// The footer pane of a spreadsheet window; its window draws it.
#pragma once

#include "platform/framework/CWnd.h"

class CSpreadSheetWindow;

class CSFooterWnd : public CWnd {
    DECLARE_DYNAMIC(CSFooterWnd)
public:
    CSFooterWnd() = default;
    void SetSheet(CSpreadSheetWindow* sheet) { m_pSheet = sheet; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    CSpreadSheetWindow* m_pSheet = nullptr;
};
