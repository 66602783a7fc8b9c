// The forms list.  For now an empty view of its class:
// the navigator and the main frame switch to it and back like any other.
#pragma once

#include "platform/framework/CView.h"

class CFormsListView : public CView {
    DECLARE_DYNCREATE(CFormsListView)
public:
    void OnDraw(CDC* pDC) override;
};
