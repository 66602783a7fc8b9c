// The table pane of a spreadsheet window; its window draws it.
#pragma once

#include "platform/framework/CWnd.h"

class CSpreadSheetWindow;

class CSTableWnd : public CWnd {
    DECLARE_DYNAMIC(CSTableWnd)
public:
    CSTableWnd() = default;
    void SetSheet(CSpreadSheetWindow* sheet) { m_pSheet = sheet; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;

private:
    CSpreadSheetWindow* m_pSheet = nullptr;
};
