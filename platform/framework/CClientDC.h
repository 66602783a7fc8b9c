// A DC on a window's client area, clipped to what is visible of it, for
// drawing outside WM_PAINT; released on destruction.
#pragma once

#include "platform/framework/LentDC.h"

class CClientDC : public LentDC {
public:
    explicit CClientDC(CWnd* pWnd);
};
