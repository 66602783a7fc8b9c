// A view: the window in a frame that shows a document and takes the
// user's input for it.  The frame makes it from its run-time class with a
// CCreateContext naming the document; it joins the document's views when
// its window is created and leaves them when destroyed (the object then
// deletes itself).
//
// Painting, printing and preview share OnDraw: OnPaint prepares a paint DC,
// the print loop a printer DC per page (OnPrepareDC, then OnPrint, which
// draws with OnDraw unless overridden).  Commands reach the view first,
// then its document.
//
// Printing (ID_FILE_PRINT, ID_FILE_PRINT_DIRECT): OnPreparePrinting sets
// the page count and calls DoPreparePrinting for the printer; each page is
// printed between StartPage and EndPage while a "Printing" window with a
// Cancel button is up and the main window is disabled; the abort procedure
// lets that window's messages through between pages.  ID_FILE_PRINT_PREVIEW
// shows the pages in a preview inside the frame (DoPrintPreview).
#pragma once

#include "platform/framework/CWnd.h"
#include "platform/framework/Forward.h"

class CPreviewView;
struct CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // The frame holding the view turns active or inactive (a dialog over
    // it, another program); the view stays the frame's active one.
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // --- printing ---
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Gets the printer: the process's default one for direct printing and
    // preview, else through the print prompt.  FALSE when there is none or
    // the user cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // Replaces the frame's view by a preview of pPrintView's pages, with the
    // preview's bar; FALSE when no printer or the preview cannot be made.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    void OnFilePrint();
    void OnFilePrintPreview();
    // The print run of OnFilePrint, for callers that prepared pInfo.
    BOOL PrintDocument(CPrintInfo& info);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDocument* m_pDocument = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnPaint() override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;

    DECLARE_MESSAGE_MAP()
};

// The abort procedure of the framework's print loop: lets waiting messages
// through (the "Printing" window's Cancel among them) and says whether the
// run goes on.
BOOL AfxPrintAbortProc(HDC hdc, int code);
// TRUE once the user cancelled the print run under way.
BOOL AfxPrintUserAborted();
