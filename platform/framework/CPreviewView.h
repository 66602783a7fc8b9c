// The framework's print preview: while it is up, the frame's view is
// hidden and replaced by this one, with a bar of buttons above it (Print,
// Next Page, Prev Page, Two Page / One Page, Zoom In, Zoom Out, Close).
// Pages are drawn by the print view's own OnPrepareDC/OnPrint through a
// preview DC that measures like the printer and paints, scaled, on the
// screen.  Closing brings the old view back; Print closes the preview and
// prints through the print view.
#pragma once

#include "platform/framework/CPrintInfo.h"
#include "platform/framework/CView.h"
#include "platform/framework/Forward.h"

class CPreviewDC;

struct CPrintPreviewState {
    UINT nIDMainPane = 0xE900; // AFX_IDW_PANE_FIRST
    CView* pViewActiveOld = nullptr;
    HACCEL hAccelTable = nullptr;
};

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Puts the preview in pSourceView's frame; FALSE (nothing changed) when
    // the print view refuses to prepare or there is no printer.
    static BOOL Start(UINT nIDResource, CView* pSourceView, CView* pPrintView,
                      CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState);

    CView* GetPrintView() const { return m_pPrintView; }
    CPrintInfo* GetPreviewInfo() const { return m_pPreviewInfo; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    int GetZoomState() const { return m_nZoomState; }
    // What the bar shows of the pages on the screen: "Page 2", "Pages 1-2".
    CString GetPageLabel() const;
    // Button `index` of the preview's bar when the bar is `barWidth` wide;
    // the page number starts where a button after the last would.
    static CRect BarButtonRect(int index, int barWidth);
    static constexpr int kBarButtons = 7;
    // The font of the bar's labels and page number: the dialogs' own, as the
    // bar is a row of push buttons.
    static HFONT GetBarFont();
    // The screen scale of one printer dot at the current zoom.
    double GetScale() const;

    // Takes the preview down and shows the frame's old view again.
    void ClosePreview();

    // --- the bar's commands ---
    virtual void OnPreviewClose();
    virtual void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);

    void OnDraw(CDC* pDC) override;

    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    // The size on the screen of the pages shown, margins and shadows
    // included; a zoomed page larger than the view scrolls.
    CSize GetPagesExtent() const;
    CPoint GetScrollOffset() const { return m_scroll; }

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnDestroy() override;
    void DrawPages(CDC* pScreenDC);
    // One sheet in printer dots: the printable area or the paper, the larger.
    CSize GetSheetSize() const;
    // The view does its own scrolling rather than being a scroll view: the
    // pages are drawn through a DC in screen co-ordinates that a viewport
    // origin does not move, and pixels scrolled under it would be drawn over
    // again.  Sets both bars to the pages' extent and keeps the offset
    // inside it.
    void UpdateScrollBars();
    // A new zoom or page count: the bars again, the view at the pages' head.
    void ShowFromTheTop();
    void ScrollTo(int bar, int pos);
    // The offset at which the pages' foot meets the view's bottom.
    int BottomOffset() const;
    void Scroll(int bar, UINT code, UINT thumb);

    CView* m_pPrintView = nullptr;
    CView* m_pOrigView = nullptr;
    CFrameWnd* m_pPreviewFrame = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    CDC* m_pPrinterDC = nullptr;
    CWnd* m_pToolBar = nullptr;
    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    int m_nZoomState = ZOOM_OUT;
    BOOL m_bClosing = FALSE;
    CPoint m_scroll{0, 0};
    BOOL m_bSettingBars = FALSE;

    DECLARE_MESSAGE_MAP()
};
