// A plain child window that paints a sunken 3-D frame and nothing else: the
// ground of the calculator, calendar and state controls, which hold an edit
// and a drop button inside it.
#pragma once

#include "platform/core/CRect.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"

class CBkgndWnd : public CWnd {
    DECLARE_DYNAMIC(CBkgndWnd)
public:
    CBkgndWnd() = default;

    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);
    // The frame inside `client`: shadow on the top and left, highlight on
    // the right and bottom.
    static void DrawFrame(CDC* pDC, const CRect& client);

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};
