// A frame window whose status line shows only the prompt of a command's
// string, the part before its newline (the part after it is the tip).
#pragma once

#include "platform/framework/CFrameWnd.h"

class CFrameWndEx : public CFrameWnd {
    DECLARE_DYNCREATE(CFrameWndEx)
public:
    CFrameWndEx() = default;

    UINT GetLastMessageId() const { return m_nIDLastMessage; }
    UINT GetTrackingId() const { return m_nIDTracking; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_SETMESSAGESTRING: TRUE when the string was a prompt and tip.
    BOOL OnSetMessageString(WPARAM wParam, LPARAM lParam);

    UINT m_nIDLastMessage = 0;
};
