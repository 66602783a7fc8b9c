// A DC on a whole window, frame included (origin at the window's top-left
// corner); released on destruction.
#pragma once

#include "platform/framework/LentDC.h"

class CWindowDC : public LentDC {
public:
    explicit CWindowDC(CWnd* pWnd);
};
