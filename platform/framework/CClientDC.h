// A DC on a window's client area, clipped to what is visible of it, for
// drawing outside WM_PAINT; released on destruction.
#pragma once

#include "platform/framework/Forward.h"
#include "platform/gdi/CDC.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
