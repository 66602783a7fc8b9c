// The interview window of the Startup Interview and the plans.  For now an empty view of its class:
// the navigator and the main frame switch to it and back like any other.
#pragma once

#include "platform/framework/CView.h"

class CInterviewWin : public CView {
    DECLARE_DYNCREATE(CInterviewWin)
public:
    void OnDraw(CDC* pDC) override;
};
