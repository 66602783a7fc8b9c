#include "app/CQORDocTemplate.h"

#include "app/CDefaultView.h"
#include "app/CMainFrame.h"
#include "app/core/CQORDoc.h"

IMPLEMENT_DYNAMIC(CQORDocTemplate, CSingleDocTemplate)

CDocument* CQORDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    // A view that holds an edit it cannot give up keeps the file open.
    CMainFrame* frame = CMainFrame::GetMain();
    if (frame && !frame->ActiveViewLetsGo())
        return nullptr;
    CDocument* opened = CSingleDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
    auto* doc = static_cast<CQORDoc*>(opened ? opened : m_pOnlyDoc);
    frame = CMainFrame::GetMain();
    if (!doc || !frame || frame->GetActiveDocument() != doc)
        return opened;
    // An open that failed after the contents were cleared left a new
    // document behind the placeholder: it starts on the start page too.
    CView* view = frame->GetActiveView();
    if (opened || !view || view->IsKindOf(RUNTIME_CLASS(CDefaultView))) {
        doc->GetNavigator()->SetHost(frame->GetNavigatorHost());
        doc->GetNavigator()->Navigate(nullptr, "/CPuzzleView");
    }
    return opened;
}
