// The invisible placeholder that stands in while no real view is wanted:
// after a business file was closed or before another one opens, so that no
// view built for the old contents outlives them.
#pragma once

#include "platform/framework/CView.h"

class CDefaultView : public CView {
    DECLARE_DYNCREATE(CDefaultView)
public:
    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
