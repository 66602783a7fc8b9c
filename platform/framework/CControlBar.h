// A bar along an edge of a frame.  The frame stacks its bars (RecalcLayout)
// and, at idle time, their buttons and child controls follow the update
// handlers of their commands (WM_IDLEUPDATECMDUI).
#pragma once

#include "platform/framework/CWnd.h"

// Bar styles.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_SIZE_DYNAMIC 0x0040L
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_NOALIGN 0x00000000L

// In a bar's list of commands, a gap.
#define ID_SEPARATOR 0

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The bar's size along its edge (bStretch: the whole length).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Brings buttons and child controls up to date through pTarget's
    // update handlers.
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // The child controls of the bar, like a dialog's.
    void UpdateChildControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, int height);

    DWORD m_dwStyle = 0;
    int m_cyBar = 0;
};
