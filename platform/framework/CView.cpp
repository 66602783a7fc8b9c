/*
 * Connects a view to its frame, its document and the printer. The create context names the
 * document to join, the destructor leaves it, and commands the view does not handle go on to it. A
 * print command fills a CPrintInfo, gets a printer DC through OnPreparePrinting and passes both to
 * PrintDocument, which runs the page loop between the OnBeginPrinting and OnEndPrinting hooks. The
 * Printing window and the abort procedure share one abort flag at file level, so that state serves
 * one print run at a time.
 */
#include "platform/framework/CView.h"

#include "platform/framework/AfxRes.h"
#include "platform/framework/AfxStrings.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPreviewView.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/PrintoutNotice.h"
#include "platform/gdi/CDC.h"
#include "platform/window/MessageBoxDefs.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// Cleared when PrintDocument starts its loop and kept afterwards, so AfxPrintUserAborted still
// answers for the last run until the next one begins.
BOOL g_userAbort = FALSE;
// A handle, not a pointer: the window object deletes itself, and a handle can still be tested with
// IsWindow.
HWND g_printStatus = nullptr;

// The "Printing" window of a print run: says what prints and takes Cancel
// (its button, Esc or Enter) while the run goes on.
class CPrintingWnd : public CWnd {
public:
    CString m_docName;
    UINT m_page = 0;
    // Painting and hit testing both take the button from here, so they agree. A client area 260
    // wide and 100 high gives x 90 to 170 and y 64 to 88.
    CRect CancelRect() const {
        CRect r;
        GetClientRect(&r);
        return CRect(r.Width() / 2 - 40, r.bottom - 36, r.Width() / 2 + 40, r.bottom - 12);
    }
    // UpdateWindow paints at once; otherwise the old number would stay up until the abort
    // procedure next lets messages through.
    void SetPage(UINT page) {
        m_page = page;
        Invalidate();
        UpdateWindow();
    }

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        dc.SetBkMode(TRANSPARENT);
        CString page;
        page.Format("Page %u", m_page);
        dc.TextOut(12, 10, "Printing");
        dc.TextOut(12, 30, m_docName);
        dc.TextOut(12, 50, page);
        CRect b = CancelRect();
        dc.Draw3dRect(&b, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        dc.SetTextAlign(TA_CENTER);
        dc.TextOut(b.CenterPoint().x, b.top + 4, "Cancel");
    }
    // Nothing closes here: the flag takes effect when the print loop next asks the abort
    // procedure.
    void OnLButtonUp(UINT, CPoint point) override {
        if (CancelRect().PtInRect(point))
            g_userAbort = TRUE;
    }
    void OnKeyDown(UINT nChar, UINT, UINT) override {
        if (nChar == VK_ESCAPE || nChar == VK_RETURN || nChar == VK_SPACE)
            g_userAbort = TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (LOWORD(wParam) == IDCANCEL)
            g_userAbort = TRUE;
        return TRUE;
    }
    // Needs an object made with new; the pointer is dead once the window is destroyed.
    void PostNcDestroy() override { delete this; }
};

// A last page of 0xFFFF means the count is unknown, so it is left out. For 3 pages the text ends
// ", which has 3 pages.", for 1 page ", which has 1 page."
CString NothingPrintedMessage(const CPrintInfo& info) {
    CString text = "Nothing was printed: the pages chosen are past the end of the document";
    if (const UINT pages = info.GetMaxPage(); pages != 0xFFFF) {
        CString count;
        count.Format(", which has %u page%s", pages, pages == 1 ? "" : "s");
        text += count;
    }
    return text + ".";
}

} // namespace

BOOL AfxPrintAbortProc(HDC, int) {
    MSG msg;
    // Peeks without removing, because PumpMessage fetches the message itself.
    while (!g_userAbort && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // WM_QUIT stays in the queue for the application's own loop to find after the run.
        if (msg.message == WM_QUIT)
            break;
        CWinApp* app = AfxGetApp();
        if (app ? !app->PumpMessage() : !AfxPumpMessage())
            return FALSE;
    }
    return !g_userAbort;
}

BOOL AfxPrintUserAborted() {
    return g_userAbort;
}

CView::CView() = default;

// Leaves the document so that its list of views holds no pointer to a deleted one.
CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

// Climbs through any windows between the view and its frame. Null before the window exists or when
// no ancestor is a CFrameWnd.
CFrameWnd* CView::GetParentFrame() const {
    if (!m_hWnd)
        return nullptr;
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    // A class chosen by a derived view is kept. The + 1 is how Win32 takes a system colour as a
    // class brush, so that colour index 0 does not read as no brush.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The cast is unchecked: whoever creates a view must pass a CCreateContext or null as the
    // creation parameter.
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

// The frame must drop this view while the window still exists: GetParentFrame needs the handle,
// and PostNcDestroy deletes the object soon after.
void CView::OnDestroy() {
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() == this)
        f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
    delete this;
}

// The print info is left null here, which lets an override of OnPrepareDC tell screen from
// printer.
void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() != this)
        f->SetActiveView(this);
    return result;
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

// Focus moves only when this view is the one being activated and its window shows.
void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this && m_hWnd && ::IsWindowVisible(m_hWnd))
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

// The print loop calls this before StartPage, to learn whether the page exists, and again after
// it. With an unknown page count, page 1 sets the flag and page 2 clears it, ending the loop.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // A view that cannot say how many pages it has prints one.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
    (void)pDC;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- printing ---

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (!app->GetPrinterDeviceDefaults(&pInfo->m_pd)) {
            AfxMessageBox(AFX_IDP_PRINTER_NONE, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    } else if (!app->DoPrintDialog(&pInfo->m_pd)) {
        return FALSE;
    }
    auto* dc = new CDC;
    if (!app->CreatePrinterDC(*dc)) {
        delete dc;
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The handle travels in the print data; its owner is the print run.
    pInfo->m_pd.hDC = dc->Detach();
    // Detach emptied the wrapper, so deleting it leaves the printer DC alive.
    delete dc;
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint() {
    CPrintInfo info;
    // Both print commands share this handler; the id in the message being handled tells direct
    // printing from printing with the dialog.
    const MSG& msg = CurrentMessage();
    if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == ID_FILE_PRINT_DIRECT)
        info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    PrintDocument(info);
}

// Once the DC is attached, it is deleted here and the handle in info cleared, whether or not
// printing worked. TRUE means at least one page was printed and EndDoc succeeded.
BOOL CView::PrintDocument(CPrintInfo& info) {
    CDC dc;
    if (!info.m_pd.hDC || !dc.Attach(info.m_pd.hDC))
        return FALSE;
    dc.m_bPrinting = TRUE;
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    CString docName = CString(AfxGetAppName());
    if (!title.IsEmpty())
        docName = docName.IsEmpty() ? title : docName + " - " + title;

    // Comes before the page range is read, so a view can count its pages here with the printer DC
    // at hand.
    OnBeginPrinting(&dc, &info);

    CWnd* main = AfxGetMainWnd();
    // Messages are handled during the run, so the main window is disabled to keep the user from
    // changing the document meanwhile.
    if (main && main->m_hWnd)
        main->EnableWindow(FALSE);
    g_userAbort = FALSE;
    auto* status = new CPrintingWnd;
    status->m_docName = docName;
    CRect sr(0, 0, 260, 120);
    status->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), "Printing",
                     WS_POPUP | WS_CAPTION | WS_VISIBLE, sr, main, 0);
    status->CenterWindow(main);
    g_printStatus = status->m_hWnd;
    // GDI wants the abort procedure in place before StartDoc.
    dc.SetAbortProc(&AfxPrintAbortProc);

    BOOL bError = FALSE;
    // A range past the document's end (the dialog offers every page number,
    // since a view may count its pages only once printing begins) prints no
    // page: that is told, not reported as a finished printout.
    bool nothingPrinted = false;
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = docName;
    if (dc.StartDoc(&di) <= 0) {
        bError = TRUE;
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
    } else {
        UINT from = info.GetFromPage(), to = info.GetToPage();
        // The printer makes no copies of its own: the run prints the range
        // once for each copy when collated, else each page once per copy.
        const UINT copies = info.m_pd.nCopies > 1 ? info.m_pd.nCopies : 1;
        const bool collate = (info.m_pd.Flags & PD_COLLATE) != 0;
        // Two copies of pages 1 to 2: collated makes 2 rounds of 1 repeat, printing 1 2 1 2;
        // uncollated makes 1 round of 2 repeats, printing 1 1 2 2.
        const UINT rounds = collate ? copies : 1;
        const UINT repeats = collate ? 1 : copies;
        UINT pagesPrinted = 0;
        for (UINT round = 0; round < rounds && !bError; ++round) {
            // The round before may have ended by clearing this flag, which would stop the next
            // copy at its first page.
            info.m_bContinuePrinting = TRUE;
            for (info.m_nCurPage = from; info.m_nCurPage <= to; ++info.m_nCurPage) {
                OnPrepareDC(&dc, &info);
                if (!info.m_bContinuePrinting)
                    break;
                status->SetPage(info.m_nCurPage);
                for (UINT repeat = 0; repeat < repeats && !bError; ++repeat) {
                    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES),
                                            dc.GetDeviceCaps(VERTRES));
                    // Turns device pixels into the logical units of the mapping that OnPrepareDC
                    // set up.
                    dc.DPtoLP(&info.m_rectDraw);
                    if (dc.StartPage() <= 0) {
                        bError = TRUE;
                        break;
                    }
                    // Starting a page resets the DC: prepare it again.
                    OnPrepareDC(&dc, &info);
                    OnPrint(&dc, &info);
                    ++pagesPrinted;
                    // A cancel counts as an error, so the document is dropped with AbortDoc below.
                    if (dc.EndPage() <= 0 || !AfxPrintAbortProc(dc.m_hDC, 0))
                        bError = TRUE;
                }
                if (bError || info.m_nCurPage == 0xFFFF)
                    break;
            }
        }
        if (!bError && pagesPrinted == 0)
            nothingPrinted = true;
        if (bError || nothingPrinted)
            dc.AbortDoc();
        else
            bError = dc.EndDoc() <= 0;
        bError = bError || nothingPrinted;
    }
    // Enabled before the Printing window goes: a disabled window cannot be activated, and Windows
    // might bring another program forward instead.
    if (main && main->m_hWnd)
        main->EnableWindow(TRUE);
    if (::IsWindow(g_printStatus))
        ::DestroyWindow(g_printStatus);
    g_printStatus = nullptr;
    if (nothingPrinted)
        AfxMessageBox(NothingPrintedMessage(info), MB_OK | MB_ICONEXCLAMATION);
    // Needs the DC handle, so it comes before DeleteDC.
    if (!bError)
        platform::PrintoutNotice::Report(dc.m_hDC);
    // Called after a failed run too, so what OnBeginPrinting set up can be released while the DC
    // still exists.
    OnEndPrinting(&dc, &info);
    dc.DeleteDC();
    info.m_pd.hDC = nullptr;
    return !bError;
}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPreviewView* pView) {
    if (pView)
        pView->ClosePreview();
}

void CView::OnFilePrintPreview() {
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), state)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
        // After a failed start the state still belongs to this function.
        delete state;
    }
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
    return CPreviewView::Start(nIDResource, this, pPrintView, pPreviewViewClass, pState);
}
