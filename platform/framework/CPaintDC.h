// The DC of a WM_PAINT handler: BeginPaint on construction (the update area
// is the clip, the background already erased when the class has a brush),
// EndPaint on destruction.
#pragma once

#include "platform/framework/Forward.h"
#include "platform/gdi/CDC.h"
#include "platform/window/WinUser.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};
