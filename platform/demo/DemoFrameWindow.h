// What the demo programs' frames share: a visible overlapped window on the
// button face, with its children clipped, whose destruction ends the message
// loop (the demo program returns once its frame is closed).
#pragma once

#include "platform/framework/CWnd.h"

class CDemoFrameWindow : public CWnd {
public:
    // A visible frame with the given window rectangle.
    BOOL CreateFrame(const RECT& r);

protected:
    explicit CDemoFrameWindow(LPCTSTR title) : m_title(title) {}
    void OnDestroy() override;

private:
    LPCTSTR m_title;
};
