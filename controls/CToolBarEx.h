// A toolbar with balloon tips: resting on a button (or on a child control
// of the bar) brings up the one bubble of the process with the tip part of
// the command's string, and the frame's status line shows its prompt.  Any
// click, key or cancel ends the tracking and the next bubble waits again.
#pragma once

#include "controls/CBubble.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CToolBar.h"

class CToolBarEx : public CToolBar {
    DECLARE_DYNAMIC(CToolBarEx)
public:
    CToolBarEx();
    ~CToolBarEx() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = 0xE800) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // At the cursor for the last hit button, else under the current child
    // control.
    void ShowBubble(BOOL atCursor);

    static CBubble* GetBubble();
    static BOOL IsTracking();
    static int GetLastHit();
    static int GetChildId();
    static int GetLiveCount();
    static BOOL HasKeyboardHook();
    // The tip of a command's string: after its newline, or all of it.
    static CString TipOf(const CString& commandString);

protected:
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnCancelMode() override;
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // Bubbles only while the bar's window is active and the keyboard is not
    // in one of the bar's own controls.
    BOOL MayTrack() const;
    void StartTracking();
    BOOL IsPartOfBar(HWND hwnd) const;
    void TrackChild(HWND child);
    // A move given to one of the bar's children (`point` in its client
    // coordinates): the bubble follows the window under the mouse.
    void TrackChildMove(HWND target, UINT nFlags, CPoint point);
    static void EndTracking();
    static LRESULT KeyboardHook(int code, WPARAM wParam, LPARAM lParam);
};
