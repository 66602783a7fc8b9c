// The page that ends an interview.  For now an empty view of its class:
// the navigator and the main frame switch to it and back like any other.
#pragma once

#include "platform/framework/CView.h"

class CInterviewEnd : public CView {
    DECLARE_DYNCREATE(CInterviewEnd)
public:
    void OnDraw(CDC* pDC) override;
};
