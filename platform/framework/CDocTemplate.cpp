/*
 * Builds a document together with its frame, reuses that one document for later New and Open
 * requests, and supplies the resource texts that name it. CSingleDocTemplate::OpenDocumentFile
 * drives the sequence: offer to save, make or reuse document and frame, load or reset the
 * contents, then show the frame. Document and template point at each other through m_pDocTemplate
 * and m_pOnlyDoc, which AddDocument and RemoveDocument keep in step. The document's m_bAutoDelete
 * is switched off around steps that may drop its last view, since losing that view would otherwise
 * delete it.
 */
#include "platform/framework/CDocTemplate.h"

#include "platform/core/CreateObjectAs.h"
#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/AfxStrings.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/MessageBoxDefs.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_nIDResource(nIDResource) {
    char buffer[1024];
    // Without the string resource m_strDocStrings stays empty, and GetDocString then answers FALSE
    // for each index until SetDocString supplies a text.
    if (LoadString(AfxGetResourceHandle(), nIDResource, buffer, sizeof buffer) > 0)
        m_strDocStrings = buffer;
}

CDocTemplate::~CDocTemplate() = default;

// Skips index newlines and takes the text up to the next one, or to the end for the last field.
// With "A\nB\nC" and docName (1), start moves to 2, end is 3 and the result is "B". A field that
// is missing and one that is empty both give FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument() {
    auto* doc = CreateObjectAs<CDocument>(m_pDocClass);
    if (!doc)
        return nullptr;
    // Virtual: the single-document template also records the document as its only one here.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    (void)pOther;
    auto* frame = CreateObjectAs<CFrameWnd>(m_pFrameClass);
    if (!frame)
        return nullptr;
    // The context carries the document and the view class into LoadFrame, so that the frame can
    // make its view and tie it to this document.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame that failed has deleted itself on its way out.
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::SaveAllModified() {
    CDocument* doc = GetOnlyDocument();
    // With no document there is nothing to lose, so the answer is TRUE; otherwise FALSE means the
    // user cancelled or the save failed.
    return !doc || doc->SaveModified();
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    if (CDocument* doc = GetOnlyDocument())
        doc->OnCloseDocument();
}

// --- single document ---

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc) {
        // Unlinked first, so that the document's destructor does not call RemoveDocument on a
        // template already being destroyed.
        m_pOnlyDoc->m_pDocTemplate = nullptr;
        // Views left at exit must not call into a freed document; letting
        // go of the last one must not delete it on the way either.
        const BOOL autoDelete = m_pOnlyDoc->m_bAutoDelete;
        m_pOnlyDoc->m_bAutoDelete = FALSE;
        // Walks a copy, because RemoveView erases from the document's own list.
        for (CView* v : std::vector<CView*>(m_pOnlyDoc->GetViews()))
            m_pOnlyDoc->RemoveView(v);
        if (autoDelete)
            delete m_pOnlyDoc;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document leaves the current one in place.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    CWinApp* app = AfxGetApp();
    if (m_pOnlyDoc) {
        pDocument = m_pOnlyDoc;
        // Asked before anything changes: a cancel or a failed save leaves document and frame as
        // they were.
        if (!pDocument->SaveModified())
            return nullptr;
        CWnd* main = app ? app->m_pMainWnd : nullptr;
        pFrame = main && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main)
                                                                  : nullptr;
    } else {
        pDocument = CreateNewDocument();
        if (!pDocument) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
        bCreated = TRUE;
    }
    if (!pFrame) {
        // The frame's failed creation must not take the document along.
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (!pFrame) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK | MB_ICONEXCLAMATION);
            // The destructor calls RemoveDocument, which clears m_pOnlyDoc, so the next request
            // starts with a new document. A reused document is kept.
            if (bCreated)
                delete pDocument;
            return nullptr;
        }
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        BOOL bWasModified = pDocument->IsModified();
        // Cleared so that the flag can serve as a signal: OnOpenDocument sets it only once the
        // contents have been emptied. Still FALSE after a failure therefore means the file could
        // not even be opened.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                // Nothing was touched: the old document stands.
                pDocument->SetModifiedFlag(bWasModified);
            } else {
                // The old contents are gone: what is left is a new, empty
                // document without the old name, so that Save cannot put
                // nothing over the old file.
                SetDefaultTitle(pDocument);
                // When the document refuses to start anew, it is at least emptied and marked
                // unmodified.
                if (!pDocument->OnNewDocument()) {
                    pDocument->DeleteContents();
                    pDocument->SetModifiedFlag(FALSE);
                }
                pDocument->m_strPathName.Empty();
                if (CFrameWnd* f = pFrame)
                    f->OnUpdateFrameTitle(TRUE);
                pDocument->UpdateAllViews(nullptr);
            }
            return nullptr;
        }
        // Only a successful load gets here, so a file that failed to load never becomes the
        // document's name or enters the recent list through this call.
        pDocument->SetPathName(lpszPathName);
    }
    // Only the first frame made for a new document becomes the main window, which later calls look
    // up to reuse it.
    if (bCreated && app && !app->m_pMainWnd)
        app->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
