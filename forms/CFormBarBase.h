// The class identity of the form view's button bar, under the bar itself.
#pragma once

#include "controls/CToolBarEx.h"

class CFormBarBase : public CToolBarEx {
    DECLARE_DYNAMIC(CFormBarBase)
};
