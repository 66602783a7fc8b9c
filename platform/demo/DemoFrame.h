// The platform demo: a frame with three children that paint, take clicks,
// keys and a timer, for trying the window layer apart from the program
// (`make run` starts the program itself); tests drive it headless.
// Destroying the frame ends the message loop.
#pragma once

#include "platform/demo/DemoClickPad.h"
#include "platform/demo/DemoFrameWindow.h"
#include "platform/demo/DemoTicker.h"
#include "platform/demo/DemoTypePad.h"

class CDemoFrame : public CDemoFrameWindow {
public:
    static constexpr const char* kTitle = "QOR window demo";

    CDemoClickPad pad;
    CDemoTypePad typing;
    CDemoTicker ticker;

    CDemoFrame() : CDemoFrameWindow(kTitle) {}

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
};
