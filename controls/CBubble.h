// The yellow balloon tip of the toolbars: it comes up a second after the
// mouse has come to rest on a button, and at once for the next button while
// the mouse stays on the bar.  Its owner (the frame) hears the command id
// as WM_SETMESSAGESTRING when it comes up and AFX_IDS_IDLEMESSAGE when it
// goes.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"

class CBubble : public CWnd {
    DECLARE_DYNAMIC(CBubble)
public:
    static constexpr UINT_PTR kTimerId = 2010;
    static constexpr UINT kDelay = 1000;
    static constexpr DWORD kSettle = 100;
    static constexpr COLORREF kColour = RGB(255, 255, 112);

    CBubble() = default;
    ~CBubble() override;

    BOOL Create(CWnd* pOwner);
    // At (x, y) on the screen; a negative x centres the bubble on -x.
    void Show(int x, int y, LPCTSTR text, UINT id);
    void Hide();
    // Hides, and the next bubble waits its second again.
    void Reset();

    BOOL IsShownOnce() const { return m_bShownOnce; }
    BOOL IsWaiting() const { return m_nTimerState == 1; }
    UINT GetCommandId() const { return m_nId; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowNow();
    void TellOwner(UINT id);

    BOOL m_bShownOnce = FALSE;
    int m_nTimerState = -1;
    UINT m_nId = 0;
    CFont m_font;
    int m_nHeightExtra = 0;
};
