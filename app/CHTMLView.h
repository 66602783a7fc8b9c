// The page view that shows help and advice pages.  For now an empty view of its class:
// the navigator and the main frame switch to it and back like any other.
#pragma once

#include "platform/framework/CView.h"

class CHTMLView : public CView {
    DECLARE_DYNCREATE(CHTMLView)
public:
    void OnDraw(CDC* pDC) override;
};
