// The grid demo's frame: one grid filling its client area.
#pragma once

#include "platform/demo/DemoFrameWindow.h"
#include "todo/grid/demo/GridDemoGrid.h"

class CGridDemoFrame : public CDemoFrameWindow {
public:
    static constexpr const char* kTitle = "QOR grid demo";

    CGridDemoGrid grid;

    CGridDemoFrame() : CDemoFrameWindow(kTitle) {}

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
};
