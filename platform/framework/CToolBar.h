// A toolbar of command buttons drawn from a bitmap strip.  Its buttons send
// their command to the frame when clicked.  With CBRS_TOOLTIPS a tip (the
// part of the command's string after its newline) shows after the pointer
// rests 500 ms on a button; with CBRS_FLYBY the frame's message line shows
// the command's prompt meanwhile.
#pragma once

#include <vector>

#include "platform/framework/CControlBar.h"
#include "platform/gdi/CBitmap.h"

// Toolbar button styles.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_GROUP 0x0004
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_PRESSED 0x0100
#define TBBS_CHECKED 0x0400
#define TBBS_DISABLED 0x0800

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
    // A strip the caller made, taken over; FALSE (and no strip) for none.
    BOOL SetBitmap(HBITMAP hbmImageWell);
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
    // A spacing above the client area, painted as the background: what the
    // bar's owner places at the top of the client stays inside the bar.
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    void OnNcPaint() override;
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
