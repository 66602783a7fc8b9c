// The wait cursor for as long as the object lives (through the
// application's count, so nested waits end with the outermost).
#pragma once

#include "platform/framework/CWinApp.h"

class CWaitCursor {
public:
    CWaitCursor() {
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(1);
    }
    ~CWaitCursor() {
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(-1);
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() {
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(0);
    }
};
