// The grid demo's frame: one grid filling its client area.
#pragma once

#include "platform/framework/CWnd.h"
#include "todo/grid/demo/GridDemoGrid.h"

class CGridDemoFrame : public CWnd {
public:
    static constexpr const char* kTitle = "QOR grid demo";

    CGridDemoGrid grid;

    BOOL CreateFrame(const RECT& r);

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
};
