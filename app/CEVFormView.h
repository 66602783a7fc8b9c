// The form view that shows one form page.  For now an empty view of its class:
// the navigator and the main frame switch to it and back like any other.
#pragma once

#include "platform/framework/CView.h"

class CEVFormView : public CView {
    DECLARE_DYNCREATE(CEVFormView)
public:
    void OnDraw(CDC* pDC) override;
};
