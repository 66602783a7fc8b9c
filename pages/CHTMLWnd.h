// The child window that shows one page inside a view: laid out to its own
// width, scrolled with a bitmap scroll bar standing just right of it,
// painted over the view's tiled background, with Tab moving between links,
// Enter or a click following one and pop-up links opening a note.
#pragma once

#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "controls/CBitmapScrollBar.h"
#include "pages/CHTMLPage.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"

class CQORNavigator;

// Sent to the parent before an ordinary link is followed; a nonzero answer
// means the parent took the link.
#define WM_HTML_LINKQUERY (WM_USER + 0x216)

class CHTMLWnd : public CWnd {
    DECLARE_DYNAMIC(CHTMLWnd)
public:
    static constexpr UINT kScrollBarId = 3000;
    static constexpr int kBarWidth = 16;
    static constexpr int kLinkCursor = 141;

    CHTMLWnd();
    // With the pictures and animation registry of the caller (tests, tools
    // without the program's shell).
    CHTMLWnd(const CBMPLibrary& library, CAnimTimer& timer);
    ~CHTMLWnd() override;

    // The window and its scroll bar; 0 when the window cannot be made.
    int Create(const RECT& rect, CWnd* parent, UINT id);
    void SetBackground(CBMPImage* picture, int xOffset, int yOffset);
    // Lays the page out for the client area again and resets focus and
    // scrolling.
    BOOL SetPage();
    BOOL GoToAnchor(LPCTSTR name);
    // Scrolls to `position`, kept within the page, moving the bar with it.
    void ScrollToPosition(int position);
    void FollowLink(int link);

    CHTMLPage& GetPage() { return m_page; }
    CBitmapScrollBar& GetScrollBar() { return m_scrollBar; }
    // The navigator links go to; the current document's unless set.
    void SetNavigator(CQORNavigator* navigator) { m_navigator = navigator; }
    int GetScrollPos() const { return m_scrollPos; }
    int GetLinkCount() const { return m_linkCount; }
    int GetFocusedLink() const { return m_focusedLink; }
    // The range maximum of the bar: content height less the client height.
    int GetScrollMax() const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    UINT OnGetDlgCode() override;
    afx_msg LRESULT OnBarScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ScrollTo(int position);
    void ReportPosition();
    void InvalidateLink(int link);
    void MoveBar(int position);
    void PlaceScrollBar();
    int LineStep();

    // Stand-ins while no program runs (tests, tools): the bar then finds no
    // picture and the window stands without it.
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    CQORNavigator* m_navigator = nullptr;
    CHTMLPage m_page;
    CBitmapScrollBar m_scrollBar;
    CBMPImage* m_background = nullptr;
    int m_bgOffsetX = 0;
    int m_bgOffsetY = 0;
    int m_scrollPos = 0;
    int m_linkCount = 0;
    int m_focusedLink = 0;
};
