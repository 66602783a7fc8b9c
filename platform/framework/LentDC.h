// A DC the window system lends for one of a window's areas, given back to
// it on destruction: what the client-area and whole-window DCs share.
#pragma once

#include "platform/framework/Forward.h"
#include "platform/gdi/CDC.h"

class LentDC : public CDC {
public:
    ~LentDC() override;

protected:
    // `lend` is the window system's call that lends the DC for the area.
    LentDC(CWnd* pWnd, HDC (*lend)(HWND));

    HWND m_hWnd = nullptr;
};
