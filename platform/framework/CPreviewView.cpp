/*
 * Shows a document's printed pages inside a frame window, in place of the frame's usual view.
 * Start prepares the print job, hides the old pane and puts the preview view and its button bar
 * into the frame; the view then owns the print info and the printer DC. Button clicks come back as
 * commands that change the page, page count or zoom, and painting runs the print view's
 * OnPrepareDC and OnPrint for the sheets shown. The bar asks the frame's update handlers for its
 * button states. ClosePreview undoes Start's changes in a fixed order, since the view is deleted
 * on the way.
 */
#include "platform/framework/CPreviewView.h"

#include <algorithm>
#include <climits>

#include "platform/core/CreateObjectAs.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CPreviewDC.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace {

constexpr UINT kSavedPaneId = 0xE9FE; // where the hidden view waits
constexpr int kBarHeight = 28;
// Room kept after the buttons for the longest page number ("Pages 999-999"
// in the bar's font).
constexpr int kLabelWidth = 90;
constexpr int kMinButtonStep = 60;
constexpr int kMargin = 8;
constexpr int kShadow = 3;    // the sheet's shadow, right and below it
constexpr int kLineStep = 16; // one arrow step of a zoomed page; a wheel notch is three
constexpr int kWheelNotch = 120;

struct BarButton {
    UINT id;
    const char* text;
};
// The order is the left-to-right order on the bar, and the index is shared with the bar's enabled
// and texts arrays and with BarButtonRect.
const BarButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Print..."}, {AFX_ID_PREVIEW_NEXT, "&Next Page"},
    {AFX_ID_PREVIEW_PREV, "Pre&v Page"}, {AFX_ID_PREVIEW_NUMPAGE, "&Two Page"},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In"}, {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out"},
    {AFX_ID_PREVIEW_CLOSE, "&Close"},
};
constexpr int kButtonCount = static_cast<int>(std::size(kButtons));
// The header's count is written by hand, so a button added to the table must be counted there as
// well, or this stops the build.
static_assert(kButtonCount == CPreviewView::kBarButtons);

// The preview's bar: a row of push buttons whose state the frame's update
// handlers decide; a click sends the button's command to the frame.
class CPreviewBar : public CWnd {
public:
    // One TRUE per button: an element left without an initialiser would start as FALSE, and its
    // button grey until the first Update.
    BOOL enabled[kButtonCount] = {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
    CString texts[kButtonCount];
    int pressed = -1;
    CPreviewView* view = nullptr; // the page number's source; outlives the bar

    CPreviewBar() {
        for (int i = 0; i < kButtonCount; ++i)
            texts[i] = kButtons[i].text;
    }
    CRect ButtonRect(int i) const {
        CRect client;
        GetClientRect(&client);
        return CPreviewView::BarButtonRect(i, client.Width());
    }
    // The gaps between the buttons belong to none of them, so a point there gives -1.
    int HitButton(CPoint p) const {
        for (int i = 0; i < kButtonCount; ++i)
            if (ButtonRect(i).PtInRect(p))
                return i;
        return -1;
    }
    // Asks the frame about the buttons one by one through a short-lived CCmdUI, so their state
    // comes from ON_UPDATE_COMMAND_UI handlers. It repaints only when a state, a caption or the
    // page label has changed, since it runs whenever WM_IDLEUPDATECMDUI arrives.
    void Update() {
        CWnd* frame = GetParent();
        if (!frame)
            return;
        bool changed = false;
        for (int i = 0; i < kButtonCount; ++i) {
            struct ButtonUI : CCmdUI {
                BOOL on = TRUE;
                CString text;
                void Enable(BOOL b) override {
                    on = b;
                    // Tells DoUpdate that a handler has decided the state, so that it does not
                    // apply its rule for commands without a handler.
                    m_bEnableChanged = TRUE;
                }
                void SetCheck(int) override {}
                void SetText(LPCTSTR t) override { text = t; }
            } ui;
            ui.m_nID = kButtons[i].id;
            // Starts from the present caption, so a handler that sets no text leaves it as it is.
            ui.text = texts[i];
            ui.DoUpdate(frame, TRUE);
            if (ui.on != enabled[i] || ui.text != texts[i]) {
                enabled[i] = ui.on;
                texts[i] = ui.text;
                changed = true;
            }
        }
        // The bar's own text is the page number it shows after the buttons.
        CString label = view ? view->GetPageLabel() : CString();
        CString shown;
        GetWindowText(shown);
        if (label != shown) {
            SetWindowText(label);
            changed = true;
        }
        if (changed)
            Invalidate();
    }

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        dc.SetBkMode(TRANSPARENT);
        HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, CPreviewView::GetBarFont());
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // With buttons 22 high starting at 3 and a font 13 high, the text starts at 3 + (22 - 13)
        // / 2 = 7.
        const int textTop = ButtonRect(0).top + (ButtonRect(0).Height() - tm.tmHeight) / 2;
        dc.SetTextAlign(TA_CENTER);
        for (int i = 0; i < kButtonCount; ++i) {
            CRect b = ButtonRect(i);
            bool down = i == pressed;
            // Swapping the light and dark edges makes the held button look pressed in.
            dc.Draw3dRect(&b, ::GetSysColor(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                          ::GetSysColor(down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
            dc.SetTextColor(::GetSysColor(enabled[i] ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            CString label;
            for (int k = 0; k < texts[i].GetLength(); ++k)
                if (texts[i][k] != '&')
                    label += texts[i][k];
            dc.TextOut(b.CenterPoint().x, textTop, label);
        }
        CString page;
        GetWindowText(page);
        dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        dc.SetTextAlign(TA_LEFT);
        dc.TextOut(ButtonRect(kButtonCount).left, textTop, page);
        ::SelectObject(dc.m_hDC, oldFont);
    }
    void OnLButtonDown(UINT, CPoint p) override {
        pressed = HitButton(p);
        // The capture brings the button-up here even when the mouse has left the bar; a disabled
        // button takes no press.
        if (pressed >= 0 && enabled[pressed]) {
            SetCapture();
            Invalidate();
        } else {
            pressed = -1;
        }
    }
    void OnLButtonUp(UINT, CPoint p) override {
        int was = pressed;
        pressed = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Invalidate();
        // A click counts only if the mouse comes up over the button it went down on. The command
        // is posted, not sent: closing the preview destroys the bar, whose PostNcDestroy deletes
        // this object, and that must not happen inside this handler.
        if (was >= 0 && HitButton(p) == was && enabled[was])
            GetParent()->PostMessage(WM_COMMAND, kButtons[was].id, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_IDLEUPDATECMDUI) {
            Update();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Start makes the bar with new and it frees itself when its window goes, so nothing else may
    // delete it.
    void PostNcDestroy() override { delete this; }
};

} // namespace

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
    delete m_pPreviewInfo;
    if (m_pPrinterDC) {
        m_pPrinterDC->DeleteDC();
        delete m_pPrinterDC;
    }
}

// On success the preview keeps pState and ClosePreview deletes it, so it must come from new; on
// FALSE it is still the caller's.
BOOL CPreviewView::Start(UINT, CView* pSourceView, CView* pPrintView,
                         CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState) {
    CFrameWnd* frame = pSourceView ? pSourceView->GetParentFrame() : nullptr;
    if (!frame || !pPrintView || !pPreviewViewClass || !pState)
        return FALSE;
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    // The print view may have made a printer DC and still refuse, so the DC is deleted on this
    // path too.
    if (!pPrintView->OnPreparePrinting(info.get()) || !info->m_pd.hDC) {
        if (info->m_pd.hDC)
            ::DeleteDC(info->m_pd.hDC);
        return FALSE;
    }
    auto printerDC = std::make_unique<CDC>();
    printerDC->Attach(info->m_pd.hDC);
    printerDC->m_bPrinting = TRUE;

    // The view in the pane now steps aside under another id.
    CView* origView = frame->GetActiveView();
    CWnd* pane = frame->GetDlgItem(pState->nIDMainPane);
    if (pane) {
        // The preview takes over the pane's id below, and two children of the frame must not
        // answer to it at once.
        pane->SetDlgCtrlID(kSavedPaneId);
        pane->ShowWindow(SW_HIDE);
    }
    pState->pViewActiveOld = origView;
    pState->hAccelTable = frame->m_hAccelTable;

    CCreateContext context;
    context.m_pNewViewClass = pPreviewViewClass;
    context.m_pCurrentDoc = pSourceView->GetDocument();
    context.m_pCurrentFrame = frame;
    auto* preview = CreateObjectAs<CPreviewView>(pPreviewViewClass);
    // The pane is already renamed and hidden, so this failure has to undo both.
    if (!preview) {
        if (pane) {
            pane->SetDlgCtrlID(pState->nIDMainPane);
            pane->ShowWindow(SW_SHOW);
        }
        ::DeleteDC(printerDC->Detach());
        return FALSE;
    }
    preview->m_pPrintView = pPrintView;
    preview->m_pOrigView =
        pane && pane->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pane) : origView;
    preview->m_pPreviewFrame = frame;
    preview->m_pPreviewState = pState;
    preview->m_pPreviewInfo = info.release();
    preview->m_pPrinterDC = printerDC.release();
    // An empty rectangle is enough here, as RecalcLayout gives the view its place later.
    if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame,
                         pState->nIDMainPane, &context)) {
        if (pane) {
            pane->SetDlgCtrlID(pState->nIDMainPane);
            pane->ShowWindow(SW_SHOW);
        }
        return FALSE;
    }
    auto* bar = new CPreviewBar;
    bar->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), "Preview",
                  WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, kBarHeight), frame, AFX_IDW_PREVIEW_BAR);
    bar->view = preview;
    preview->m_pToolBar = bar;
    // Keys of the program's menus mean nothing in the preview.
    frame->m_hAccelTable = nullptr;
    frame->OnSetPreviewMode(TRUE, pState);
    frame->SetActiveView(preview);
    frame->RecalcLayout();
    // This comes before the bar's update because a print view may set its page range in
    // OnBeginPrinting, and the label and the Next Page state depend on that range.
    pPrintView->OnBeginPrinting(preview->m_pPrinterDC, preview->m_pPreviewInfo);
    bar->Update();
    preview->Invalidate();
    return TRUE;
}

double CPreviewView::GetScale() const {
    if (!m_pPrinterDC || !m_hWnd)
        return 1.0;
    // The fit is worked out on the view's whole size: the scroll bars that a
    // zoomed page brings take room from the client area, not from the fit.
    CRect client;
    GetWindowRect(&client);
    double pageW = m_pPrinterDC->GetDeviceCaps(PHYSICALWIDTH);
    double pageH = m_pPrinterDC->GetDeviceCaps(PHYSICALHEIGHT);
    // A DC that reports no paper size is measured by its printable area instead.
    if (pageW <= 0 || pageH <= 0) {
        pageW = m_pPrinterDC->GetDeviceCaps(HORZRES);
        pageH = m_pPrinterDC->GetDeviceCaps(VERTRES);
    }
    // For one 5100 x 6600 sheet in a view of 800 x 346, the height gives 330 / 6600 = 0.05 and the
    // width 784 / 5100 = 0.15. The smaller one wins, so the whole sheet fits.
    double fitH = (client.Height() - 2 * kMargin) / pageH;
    double fitW = (client.Width() - (m_nPages + 1) * kMargin) / (m_nPages * pageW);
    // The floor keeps the scale positive when the view is smaller than its margins, as it is with
    // the empty rectangle it is created with.
    double fit = std::max(0.01, std::min(fitH, fitW));
    // With the numbers above, the three states give 0.05, 0.1 and, on a printer of 600 dots to the
    // inch, 0.16.
    switch (m_nZoomState) {
    case ZOOM_MIDDLE:
        return fit * 2;
    case ZOOM_IN:
        // The screen's own size of the page: 96 pixels to the inch.
        return 96.0 / std::max(1, m_pPrinterDC->GetDeviceCaps(LOGPIXELSX));
    default:
        return fit;
    }
}

CRect CPreviewView::BarButtonRect(int index, int barWidth) {
    // The buttons share what the page number leaves of the bar, so that the
    // number is never cut at the window's edge: 80 pixels each at most.
    const int step = std::clamp((barWidth - 8 - kLabelWidth) / kButtonCount, kMinButtonStep, 84);
    // At a bar width of 600 the step is 502 / 7 = 71, so button 1 spans 75 to 142. At 800 the step
    // would be 100 and is held to 84; below 518 it stays at 60.
    return CRect(4 + index * step, 3, 4 + index * step + step - 4, kBarHeight - 3);
}

HFONT CPreviewView::GetBarFont() {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

CString CPreviewView::GetPageLabel() const {
    UINT first = m_nCurrentPage;
    UINT last = first + m_nPages - 1;
    // Cut to the job's maximum: with two pages shown and page 3 of 3 current, 3 + 2 - 1 = 4
    // becomes 3 and the label is "Page 3". The outer max keeps the result from falling below the
    // first page.
    if (m_pPreviewInfo)
        last = std::max(first, std::min(last, m_pPreviewInfo->GetMaxPage()));
    CString label;
    if (last > first)
        label.Format("Pages %u-%u", first, last);
    else
        label.Format("Page %u", first);
    return label;
}

void CPreviewView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    DrawPages(pDC);
}

// Works in two co-ordinate systems: paper and shadow go through pDC in client co-ordinates, the
// page's contents through a CPreviewDC on the screen's surface, which is why its origin adds the
// client area's screen position.
void CPreviewView::DrawPages(CDC* pDC) {
    if (!m_pPrintView || !m_pPrinterDC || !m_pPreviewInfo)
        return;
    auto& ws = platform::WindowSystem::Get();
    platform::WindowRecord* rec = ws.Find(m_hWnd);
    if (!rec)
        return;
    RECT screenClient = ws.ClientScreenRect(rec);
    double scale = GetScale();
    int pageW = m_pPrinterDC->GetDeviceCaps(HORZRES);
    int pageH = m_pPrinterDC->GetDeviceCaps(VERTRES);
    const CSize sheet = GetSheetSize();
    int x = kMargin - m_scroll.x;
    const int top = kMargin - m_scroll.y;
    UINT maxPage = m_pPreviewInfo->GetMaxPage();
    for (UINT i = 0; i < m_nPages; ++i) {
        UINT page = m_nCurrentPage + i;
        // With two pages shown, the job's last page can be the current one; it then stands alone.
        if (page > maxPage)
            break;
        CRect paper(x, top, x + static_cast<int>(sheet.cx * scale),
                    top + static_cast<int>(sheet.cy * scale));
        CRect shadow = paper;
        shadow.OffsetRect(kShadow, kShadow);
        // The shadow goes first, so that the paper covers all of it but a strip on the right and
        // below.
        pDC->FillSolidRect(&shadow, RGB(0, 0, 0));
        pDC->FillSolidRect(&paper, RGB(255, 255, 255));
        CPreviewDC dc;
        POINT origin{screenClient.left + paper.left, screenClient.top + paper.top};
        if (dc.Create(m_pPrinterDC, ws.GetScreen().Surface(), origin, scale, &screenClient)) {
            m_pPreviewInfo->m_nCurPage = page;
            // Set again for each sheet, because OnPrepareDC may clear it to end the job; OnPrint
            // is then skipped and the sheet stays blank.
            m_pPreviewInfo->m_bContinuePrinting = TRUE;
            m_pPreviewInfo->m_rectDraw.SetRect(0, 0, pageW, pageH);
            m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo);
            // The area is set in printer dots and turned into logical units only after
            // OnPrepareDC, which may change the mapping mode.
            dc.DPtoLP(&m_pPreviewInfo->m_rectDraw);
            if (m_pPreviewInfo->m_bContinuePrinting)
                m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
            dc.DeleteDC();
        }
        x = paper.right + kMargin;
    }
}

// Needs a printer DC; both callers test for one first.
CSize CPreviewView::GetSheetSize() const {
    return CSize(
        std::max(m_pPrinterDC->GetDeviceCaps(HORZRES), m_pPrinterDC->GetDeviceCaps(PHYSICALWIDTH)),
        std::max(m_pPrinterDC->GetDeviceCaps(VERTRES),
                 m_pPrinterDC->GetDeviceCaps(PHYSICALHEIGHT)));
}

CSize CPreviewView::GetPagesExtent() const {
    if (!m_pPrinterDC)
        return CSize(0, 0);
    // Sizes are cut to whole pixels just as in DrawPages, so the extent matches what is drawn. A
    // 5100 x 6600 sheet at 0.16 is 816 x 1056, which makes 832 x 1072 for one page and 1656 x 1072
    // for two.
    const double scale = GetScale();
    const CSize sheet = GetSheetSize();
    const int pages = static_cast<int>(m_nPages);
    // The shadow lies in the margin after each sheet.
    return CSize(kMargin + pages * (static_cast<int>(sheet.cx * scale) + kMargin),
                 2 * kMargin + static_cast<int>(sheet.cy * scale));
}

void CPreviewView::UpdateScrollBars() {
    if (!m_hWnd || m_bSettingBars)
        return;
    // Showing or hiding a bar resizes the client area, and the OnSize that follows would come back
    // in here; the flag stops that.
    m_bSettingBars = TRUE;
    const CSize extent = GetPagesExtent();
    auto set = [&](int bar, int total, int page, int& offset) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // With the client size as the page, the largest position is total - page: 1072 - 400 = 672
        // for a view 400 high. SetScrollInfo returns the position after that limit, and it becomes
        // the new offset.
        si.nMax = total - 1;
        si.nPage = static_cast<UINT>(std::max(0, page));
        si.nPos = offset;
        offset = ::SetScrollInfo(m_hWnd, bar, &si, TRUE);
    };
    // A bar that comes or goes changes the room the other one has.
    for (int pass = 0; pass < 2; ++pass) {
        CRect client;
        GetClientRect(&client);
        set(SB_HORZ, extent.cx, client.Width(), m_scroll.x);
        set(SB_VERT, extent.cy, client.Height(), m_scroll.y);
    }
    m_bSettingBars = FALSE;
}

// SIF_POS alone leaves the range and page as UpdateScrollBars set them. Callers may ask for a
// position outside the range: SetScrollInfo limits it, and the offset takes the result.
void CPreviewView::ScrollTo(int bar, int pos) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    const int now = ::SetScrollInfo(m_hWnd, bar, &si, TRUE);
    int& offset = bar == SB_VERT ? m_scroll.y : m_scroll.x;
    if (now != offset) {
        offset = now;
        Invalidate();
    }
}

void CPreviewView::Scroll(int bar, UINT code, UINT thumb) {
    CRect client;
    GetClientRect(&client);
    const int page = bar == SB_VERT ? client.Height() : client.Width();
    const int pos = bar == SB_VERT ? m_scroll.y : m_scroll.x;
    switch (code) {
    case SB_LINEUP:
        ScrollTo(bar, pos - kLineStep);
        break;
    case SB_LINEDOWN:
        ScrollTo(bar, pos + kLineStep);
        break;
    case SB_PAGEUP:
        ScrollTo(bar, pos - page);
        break;
    case SB_PAGEDOWN:
        ScrollTo(bar, pos + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(bar, static_cast<int>(thumb));
        break;
    case SB_TOP:
        ScrollTo(bar, 0);
        break;
    case SB_BOTTOM:
        // A position far past the end, which ScrollTo brings back to the last valid one.
        ScrollTo(bar, INT_MAX / 2);
        break;
    default:
        break;
    }
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    Scroll(SB_VERT, nSBCode, nPos);
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    Scroll(SB_HORZ, nSBCode, nPos);
}

BOOL CPreviewView::OnMouseWheel(UINT, short zDelta, CPoint) {
    // One notch up is +120, and 120 * 3 * 16 / 120 takes 48 pixels off the offset.
    if (GetStyle() & WS_VSCROLL)
        ScrollTo(SB_VERT, m_scroll.y - zDelta * 3 * kLineStep / kWheelNotch);
    return TRUE;
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateScrollBars();
}

void CPreviewView::ShowFromTheTop() {
    // The offset is cleared first, as UpdateScrollBars hands it to the bars as their position.
    m_scroll = CPoint(0, 0);
    UpdateScrollBars();
    Invalidate();
}

int CPreviewView::BottomOffset() const {
    CRect client;
    GetClientRect(&client);
    // The same limit as the scroll bar's, 1072 - 400 = 672 in the example there; pages shorter
    // than the view give 0.
    return std::max(0, static_cast<int>(GetPagesExtent().cy) - client.Height());
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const BOOL tall = (GetStyle() & WS_VSCROLL) != 0;
    switch (nChar) {
    case VK_ESCAPE:
        // This call can delete the view, so no member may be touched after it.
        OnPreviewClose();
        return;
    case VK_NEXT:
        // A zoomed page is read to its foot before the next one comes.
        if (tall && m_scroll.y < BottomOffset())
            Scroll(SB_VERT, SB_PAGEDOWN, 0);
        else
            OnNextPage();
        return;
    case VK_PRIOR:
        if (tall && m_scroll.y > 0)
            Scroll(SB_VERT, SB_PAGEUP, 0);
        else
            OnPrevPage();
        return;
    case VK_UP:
        Scroll(SB_VERT, SB_LINEUP, 0);
        return;
    case VK_DOWN:
        Scroll(SB_VERT, SB_LINEDOWN, 0);
        return;
    case VK_LEFT:
        Scroll(SB_HORZ, SB_LINEUP, 0);
        return;
    case VK_RIGHT:
        Scroll(SB_HORZ, SB_LINEDOWN, 0);
        return;
    case VK_HOME:
        Scroll(SB_VERT, SB_TOP, 0);
        return;
    case VK_END:
        Scroll(SB_VERT, SB_BOTTOM, 0);
        return;
    case VK_F1:
        // The frame's shortcuts are off while previewing, help is not: the
        // frame names the preview's topic.
        if (m_pPreviewFrame && m_pPreviewFrame->m_hWnd)
            m_pPreviewFrame->SendMessage(WM_COMMAND, ID_HELP, 0);
        return;
    default:
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// --- commands ---

namespace {

// The bar's page number follows the view's commands at once, not only at
// the next idle update.
void RefreshBar(CWnd* bar) {
    // The cast holds because Start puts a CPreviewBar in m_pToolBar; a window of another class
    // must not be stored there.
    if (bar && bar->m_hWnd)
        static_cast<CPreviewBar*>(bar)->Update();
}

} // namespace

void CPreviewView::OnNextPage() {
    UINT last = m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : 1;
    // With two pages shown the step is still one page: of three, 1-2 goes to 2-3, where 2 + 2 - 1
    // < 3 no longer holds.
    if (m_nCurrentPage + m_nPages - 1 < last) {
        ++m_nCurrentPage;
        ScrollTo(SB_VERT, 0); // a new page is read from its head
        Invalidate();
    }
    RefreshBar(m_pToolBar);
}

void CPreviewView::OnPrevPage() {
    UINT first = m_pPreviewInfo ? m_pPreviewInfo->GetMinPage() : 1;
    if (m_nCurrentPage > first) {
        --m_nCurrentPage;
        ScrollTo(SB_VERT, 0);
        Invalidate();
    }
    RefreshBar(m_pToolBar);
}

void CPreviewView::OnNumPageChange() {
    m_nPages = m_nPages == 1 ? 2 : 1;
    m_nZoomState = ZOOM_OUT;
    ShowFromTheTop();
    RefreshBar(m_pToolBar);
}

// The bar is not refreshed here, so the zoom buttons change their state at the next idle update.
void CPreviewView::OnZoomIn() {
    if (m_nZoomState < ZOOM_IN) {
        ++m_nZoomState;
        ShowFromTheTop();
    }
}

void CPreviewView::OnZoomOut() {
    if (m_nZoomState > ZOOM_OUT) {
        --m_nZoomState;
        ShowFromTheTop();
    }
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    UINT last = m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : 1;
    pCmdUI->Enable(m_nCurrentPage + m_nPages - 1 < last);
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    UINT first = m_pPreviewInfo ? m_pPreviewInfo->GetMinPage() : 1;
    pCmdUI->Enable(m_nCurrentPage > first);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    UINT count = m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : 1;
    pCmdUI->SetText(m_nPages == 1 ? "&Two Page" : "&One Page");
    // The switch is offered only at the whole-page zoom, the one OnNumPageChange also goes back
    // to, and only when there is a second page.
    pCmdUI->Enable(count > 1 && m_nZoomState == ZOOM_OUT);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState < ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState > ZOOM_OUT);
}

void CPreviewView::OnPreviewClose() {
    if (m_pPrintView)
        m_pPrintView->OnEndPrintPreview(m_pPrinterDC, m_pPreviewInfo, POINT{0, 0}, this);
    else
        ClosePreview();
}

void CPreviewView::OnPreviewPrint() {
    // Copied to a local because the member goes away with this object.
    CView* printView = m_pPrintView;
    OnPreviewClose(); // this object is gone now
    if (printView && printView->m_hWnd)
        printView->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::ClosePreview() {
    if (m_bClosing || !m_pPreviewFrame)
        return;
    // Set before the teardown, so that a nested call returns at once and OnDestroy does not call
    // OnEndPrinting a second time.
    m_bClosing = TRUE;
    // What is needed after DestroyWindow is copied to locals, since that call deletes this object.
    CFrameWnd* frame = m_pPreviewFrame;
    CPrintPreviewState* state = m_pPreviewState;
    if (m_pPrintView && m_pPrinterDC)
        m_pPrintView->OnEndPrinting(m_pPrinterDC, m_pPreviewInfo);
    if (m_pToolBar && m_pToolBar->m_hWnd)
        m_pToolBar->DestroyWindow();
    m_pToolBar = nullptr;
    CView* orig = m_pOrigView;
    UINT paneId = state ? state->nIDMainPane : AFX_IDW_PANE_FIRST;
    // The frame must not keep a pointer to a view that is about to be deleted.
    frame->SetActiveView(nullptr, FALSE);
    if (state)
        frame->m_hAccelTable = state->hAccelTable;
    DestroyWindow(); // deletes this
    if (orig && orig->m_hWnd) {
        // The id is free again only now that the preview's window is gone.
        orig->SetDlgCtrlID(static_cast<int>(paneId));
        orig->ShowWindow(SW_SHOW);
        frame->SetActiveView(orig);
    }
    frame->OnSetPreviewMode(FALSE, state);
    frame->RecalcLayout();
    frame->Invalidate();
    // Deleted last, as OnSetPreviewMode is still handed it.
    delete state;
}

void CPreviewView::OnDestroy() {
    // A preview whose frame goes away still lets the print view finish.
    if (!m_bClosing && m_pPrintView && m_pPrinterDC && m_pPrintView->m_hWnd)
        m_pPrintView->OnEndPrinting(m_pPrinterDC, m_pPreviewInfo);
    CView::OnDestroy();
}
