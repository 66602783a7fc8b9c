// The demo's print host: a small progress window with a Cancel button, and
// an abort procedure that keeps the demo answering while pages print and
// reports a cancel once that window is gone.
#pragma once

#include "platform/framework/CWnd.h"
#include "todo/grid/CGridPrintHost.h"

class CGridDemoPrintHost : public CGridPrintHost {
public:
    static constexpr const char* kTitle = "Printing";

    ABORTPROC AbortProc() override { return &Abort; }
    CWnd* OpenProgress(CWnd* owner, LPCTSTR text) override;
    void CloseProgress(CWnd* progress) override;

private:
    class Progress : public CWnd {
    protected:
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    };
    static BOOL Abort(HDC dc, int code);

    Progress m_progress;
};
