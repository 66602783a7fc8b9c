// Bars along the edges of a frame: a toolbar of command buttons drawn from
// a bitmap strip, and a status bar.  The frame stacks them (RecalcLayout)
// and, at idle time, their buttons and child controls follow the update
// handlers of their commands (WM_IDLEUPDATECMDUI).
//
// Toolbar buttons send their command to the frame when clicked.  With
// CBRS_TOOLTIPS a tip (the part of the command's string after its newline)
// shows after the pointer rests 500 ms on a button; with CBRS_FLYBY the
// frame's message line shows the command's prompt meanwhile.
#pragma once

#include <vector>

#include "platform/framework/CWnd.h"
#include "platform/gdi/CBitmap.h"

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

// Toolbar button styles.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_GROUP 0x0004
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_PRESSED 0x0100
#define TBBS_CHECKED 0x0400
#define TBBS_DISABLED 0x0800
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

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = 0xE800 /* AFX_IDW_TOOLBAR */);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The strip of button images, one image width each, left to right.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // Commands of the buttons in order; ID_SEPARATOR makes a gap.  Images
    // go to the buttons in order, separators taking none.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // The button under a client point, or -1.
    int HitTest(CPoint point) const;
    // The tip shown now (empty when none).
    CString GetShownTip() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void ShowTip(int index);
    void HideTip();
    void Hover(int index);

    struct Button {
        UINT id;
        UINT style;
        int image;
    };
    std::vector<Button> m_buttons;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    CBitmap m_bitmap;
    int m_pressed = -1;
    int m_hover = -1;
    CWnd* m_pTip = nullptr;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = 0xE801 /* AFX_IDW_STATUS_BAR */);
    // Pane 0 is the message line; the others show the strings of their ids.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }

protected:
    void OnPaint() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    struct Pane {
        UINT id;
        CString text;
    };
    std::vector<Pane> m_panes{{0, CString()}};
};
