// A DC on a whole window, frame included (origin at the window's top-left
// corner); released on destruction.
#pragma once

#include "platform/framework/Forward.h"
#include "platform/gdi/CDC.h"

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
