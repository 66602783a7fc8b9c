// A small self-drawn push button with a caption or an icon, colours and a
// font of its own, a hover ("hot") look and a tip that shows when the mouse
// rests on it for a quarter of a second.  A click posts WM_COMMAND (the
// control id, 0) to the parent; keys other than Space go to the parent as
// WM_KEYDOWN.
#pragma once

#include "controls/CTipWnd.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"

class CBtnCtrl : public CWnd {
    DECLARE_DYNAMIC(CBtnCtrl)
public:
    enum StateBits : UINT { kPressed = 1, kFocused = 2, kHot = 4 };
    static constexpr UINT_PTR kTipTimer = 1;
    static constexpr UINT kTipDelay = 250;
    static constexpr int kCursorId = 141;

    CBtnCtrl();
    ~CBtnCtrl() override;

    BOOL Create(LPCTSTR caption, const RECT& rect, CWnd* pParent, UINT nID);

    void SetCaption(LPCTSTR text);
    const CString& GetCaption() const { return m_caption; }
    // An empty text means no tip.
    void SetTip(LPCTSTR text) { m_tip = text ? text : ""; }
    const CString& GetTip() const { return m_tip; }
    // Placement 0 puts the icon right of the caption, 1 left of it.
    BOOL SetIcon(LPCTSTR resourceName, int placement = 1);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void SetColors(COLORREF face, COLORREF text, COLORREF highlight, BOOL bRedraw = TRUE);
    UINT GetState() const { return m_nState; }
    BOOL IsTipAllowed() const { return m_bTipAllowed; }
    CTipWnd& GetTipWnd() { return m_tipWnd; }

    // Paints the button as it stands into `pDC` over `client`.
    void Draw(CDC* pDC, const CRect& client);

protected:
    // Whether `point` (client co-ordinates) is over this button and not
    // under another window.
    BOOL IsOver(CPoint point) const;
    // Changes the state bits (only while enabled) and redraws at once.
    void ChangeState(UINT set, UINT clear);
    // Paints the button again, at once unless a window it lies in has a
    // paint pending over it (see the source).
    void RedrawNow();
    void RestartTipTimer();
    void HideTip();
    // The mouse has left: no tip, no hot or pressed look, and the capture
    // let go unless the button is held.
    void Leave(UINT nFlags);
    void PostCommand();

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnSysColorChange() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    UINT OnGetDlgCode() override;
    DECLARE_MESSAGE_MAP()

    UINT m_nState = 0;
    CString m_caption;
    COLORREF m_face;
    COLORREF m_text;
    COLORREF m_highlight;
    COLORREF m_disabledText;
    BOOL m_bCaptionShadow = TRUE;
    int m_nIconOffset = 0;
    CFont* m_pFont = nullptr;
    BOOL m_bFocusAllowed = TRUE;
    HICON m_hIcon = nullptr;
    int m_nIconPlacement = 1;
    int m_nIconSize = 32;
    BOOL m_bIconOnly = FALSE;
    HCURSOR m_hCursor = nullptr;
    BOOL m_bErase = TRUE;
    BOOL m_b3DBorder = TRUE;
    BOOL m_bFocusRect = TRUE;
    BOOL m_bHalo = TRUE;
    BOOL m_bMouseDown = FALSE;
    CTipWnd m_tipWnd;
    CString m_tip;
    BOOL m_bTipAllowed = TRUE;
    UINT_PTR m_nTipTimer = 0;
    DWORD m_dwLastPress = 0;
    HCURSOR m_hArrow = nullptr;
    BOOL m_bCustomColors = FALSE;
};
