// The preview of a page.  For now an empty view of its class:
// the navigator and the main frame switch to it and back like any other.
#pragma once

#include "platform/framework/CView.h"

class CHTMLPreview : public CView {
    DECLARE_DYNCREATE(CHTMLPreview)
public:
    void OnDraw(CDC* pDC) override;
};
