/*
 * Shows a job list in the framework's print preview and, when the user chooses Print there, sends
 * that same list to the printer. RunPreview creates a print view in the main frame and gives it
 * the list; the framework then calls its printing overrides, and OnPrint turns a page number into
 * a list item, loads it and draws it. The list has one owner at a time: RunPreview, then the view,
 * then OnPreviewPrint if it takes the list. Closing the preview destroys both views, so whatever
 * is needed afterwards must be held in locals first.
 */
#include "printing/CPrintFormView.h"

#include <memory>

#include "app/core/CFormModule.h"
#include "controls/util/PathHelpers.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/FontEngine.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"
#include "printing/CFormPrintMap.h"
#include "printing/CPreview.h"
#include "printing/CPrintItemList.h"
#include "printing/PrintTextRecord.h"

// Both classes are created through their runtime class, this one after a lookup by name in
// RunPreview and the preview view by DoPrintPreview.
IMPLEMENT_DYNCREATE(CPrintFormView, CView)
IMPLEMENT_DYNCREATE(CFormPreviewView, CPreviewView)

namespace {

CString FontPath() {
    // The same path must be used to add and to remove the font, so both calls get it here. The
    // parts are joined without a separator, so the folder has to end in one.
    CString dir;
    GetProgramDir(dir);
    return dir + CPreview::kFontFile;
}

} // namespace

CPrintFormView::CPrintFormView() = default;

CPrintFormView::~CPrintFormView() {
    // The pointer is null here if TakeList has passed the list on.
    if (m_pList) {
        m_pList->Clear();
        delete m_pList;
    }
}

CPrintItemList* CPrintFormView::TakeList() {
    CPrintItemList* list = m_pList;
    // Clearing the member keeps the destructor from deleting a list that now belongs to the
    // caller.
    m_pList = nullptr;
    return list;
}

BOOL CPrintFormView::RunPreview(CPrintItemList* list) {
    // Holds the list from the start, so the early returns below delete it.
    std::unique_ptr<CPrintItemList> owned(list);
    CWnd* main = AfxGetMainWnd();
    auto* frame =
        main && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main) : nullptr;
    CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
    if (!doc)
        return FALSE;
    CRuntimeClass* cls = CRuntimeClass::FromName("CPrintFormView");
    // This check is what makes the cast of the created view valid.
    if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CPrintFormView)))
        return FALSE;
    CCreateContext context;
    context.m_pNewViewClass = cls;
    context.m_pCurrentDoc = doc;
    context.m_pCurrentFrame = frame;
    // A view's window deletes the view when it goes.
    auto* view = static_cast<CPrintFormView*>(frame->CreateView(&context, static_cast<UINT>(-1)));
    if (!view)
        return FALSE;
    // From this call on the list belongs to the view, even if the preview fails. Destroying the
    // window then deletes the view and the list with it, so neither is deleted here.
    if (!view->StartPreview(owned.release())) {
        view->DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CPrintFormView::StartPreview(CPrintItemList* list) {
    m_pList = list;
    m_line = 1;
    // Allocated on the heap because the framework goes on using it after this function returns. It
    // is deleted here only if the preview did not start.
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(kPreviewToolBar, this, RUNTIME_CLASS(CFormPreviewView), state)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
        delete state;
        return FALSE;
    }
    return TRUE;
}

UINT CPrintFormView::CountPages(const CPrintItemList* list) {
    UINT pages = 0;
    if (!list)
        return 0;
    for (WORD n = 1; n <= list->GetCount(); ++n) {
        PrintItem item;
        list->GetItem(n, &item);
        // The types are compared as a range, so the page types must stay contiguous between text
        // and laser. Items are numbered from 1.
        if (item.type >= PRINT_ITEM_TEXT && item.type <= PRINT_ITEM_LASER)
            ++pages;
    }
    return pages;
}

void CPrintFormView::OnDraw(CDC*) {}

BOOL CPrintFormView::OnPreparePrinting(CPrintInfo* pInfo) {
    // The page count has to be set before DoPreparePrinting, so that the framework knows where the
    // preview ends.
    pInfo->SetMaxPage(CountPages(m_pList));
    return DoPreparePrinting(pInfo);
}

void CPrintFormView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    // The result is remembered so that OnEndPrinting removes the font only if it was added here.
    // The broadcast tells other windows that the font table has changed.
    m_bFontAdded = ::AddFontResource(FontPath()) > 0;
    if (m_bFontAdded)
        ::SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    CView::OnBeginPrinting(pDC, pInfo);
}

void CPrintFormView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnPrepareDC(pDC, pInfo);
}

void CPrintFormView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (!pDC || !pDC->m_hDC || !pDC->m_hAttribDC || !pInfo || !m_pList)
        return;
    // Counts down over the items that take part. For page 3 of print, note, print, print, the
    // count goes 3 to 2, passes over the note, then goes to 1 and to 0 at the fourth item.
    int page = static_cast<int>(pInfo->m_nCurPage);
    PrintItem item{};
    bool found = false;
    for (WORD n = 1; n <= m_pList->GetCount(); ++n) {
        m_pList->GetItem(n, &item);
        if (item.print == 0 || item.type == PRINT_ITEM_NOTE || item.type == PRINT_ITEM_REGISTER)
            continue;
        if (--page == 0) {
            found = true;
            break;
        }
    }
    if (!found || item.type < PRINT_ITEM_TEXT || item.type > PRINT_ITEM_LASER)
        return;
    // An item without a holder of its own uses the list's.
    CFormModule* holder = item.holder ? item.holder : m_pList->GetHolder();
    CFormPrintMap map(holder);
    // Every preview page is a page of its own.
    if (!map.Load(item.type, item.layoutName, item.laserName, item.form, item.copy, item.targetForm,
                  item.targetCopy, 1, item.flags)) {
        CPreview::SetPrintStatus(PRINT_STATUS_MEMORY);
        CPreview::ReportPrintError();
        return;
    }
    if (item.type == PRINT_ITEM_TEXT) {
        PrintTextRecord(pDC->m_hDC, &map, pDC, FALSE);
        m_line = map.GetEndLine();
    } else {
        // Passing pDC as the target picks the variant that leaves starting and ending the page to
        // the framework. Laser items come here too, drawn as graphics because a preview cannot
        // show raw PCL.
        CPreview::RenderGraphicPage(pDC->m_hDC, &map, pDC);
    }
    map.Reset();
}

void CPrintFormView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (m_bFontAdded && ::RemoveFontResource(FontPath()))
        ::SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    m_bFontAdded = FALSE;
    CView::OnEndPrinting(pDC, pInfo);
}

void CFormPreviewView::OnPreviewClose() {
    // Read before the base call, because the member is out of reach once this object has been
    // deleted.
    CView* printView = m_pPrintView;
    CPreviewView::OnPreviewClose(); // this object is gone now
    // The hidden print view (and with it the list) goes with its preview.
    if (printView && printView->m_hWnd)
        printView->DestroyWindow();
}

void CFormPreviewView::OnPreviewPrint() {
    auto* printView = m_pPrintView && m_pPrintView->IsKindOf(RUNTIME_CLASS(CPrintFormView))
                          ? static_cast<CPrintFormView*>(m_pPrintView)
                          : nullptr;
    if (!printView)
        return;
    // The list outlives the preview and its view, which close first.
    std::unique_ptr<CPrintItemList> list(printView->TakeList());
    OnPreviewClose(); // this object is gone now
    if (!list)
        return;
    // Neither print-to-file nor pass-through is asked for, so there is no printer handle and the
    // two calls below get null.
    HDC dc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
    if (!dc) {
        CPreview::SetPrintStatus(PRINT_STATUS_NO_PRINTER);
        CPreview::ReportPrintError();
        return;
    }
    CPreview::PrintLoop(dc, list.get(), 1, nullptr, nullptr);
    CPreview::EndPrinting(dc, nullptr);
    list->Clear();
}
