/*
 * Keeps a document's name, modified flag and list of views, and runs loading, saving and closing
 * around the Serialize and DeleteContents of derived classes. The save commands lead through
 * DoSave, which settles the file name, to OnSaveDocument; the name is adopted only after the file
 * is written. While loading, the document counts as modified, which lets the template tell an
 * untouched document from an emptied one. Exceptions caught while loading or saving end as one
 * message box. Closing, or removing the last view, can delete the document, so callers must not
 * use it afterwards.
 */
#include "platform/framework/CDocument.h"

#include <cerrno>
#include <memory>

#include "platform/core/CArchive.h"
#include "platform/core/CArchiveException.h"
#include "platform/core/CFileException.h"
#include "platform/core/CMemoryException.h"
#include "platform/core/PathResolver.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/AfxStrings.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/MessageBoxDefs.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Views outliving their document must not reach back into it.
    for (CView* v : m_viewList)
        v->m_pDocument = nullptr;
    // The template drops its pointer too, so that its next open does not reuse a deleted document.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    // Frames showing this document follow its title.
    for (CView* v : m_viewList) {
        // A view not yet placed in a frame has none to update.
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = PathResolver::FullPath(lpszPathName);
    // The title is what follows the last backslash: for "C:\data\a.txt" cut is 7 and Mid(8) gives
    // "a.txt". A path without a backslash is used whole.
    int cut = m_strPathName.ReverseFind('\\');
    SetTitle(cut >= 0 ? m_strPathName.Mid(cut + 1) : m_strPathName);
    if (bAddToMRU && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

// --- views ---

void CDocument::AddView(CView* pView) {
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// Does nothing for a view that is not in the list.
void CDocument::RemoveView(CView* pView) {
    for (auto it = m_viewList.begin(); it != m_viewList.end(); ++it) {
        if (*it == pView) {
            m_viewList.erase(it);
            // Done before OnChangedViewList, which may delete this document. For the same reason,
            // and because erase has invalidated the iterator, the method returns at once.
            pView->m_pDocument = nullptr;
            OnChangedViewList();
            return;
        }
    }
}

void CDocument::OnChangedViewList() {
    // The last view gone takes an auto-deleting document with it.
    if (m_viewList.empty() && m_bAutoDelete)
        OnCloseDocument();
}

// A POSITION here is a one-based index into m_viewList, not a pointer, so that null can mean the
// end.
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// Returns the view at rPosition and moves on. With two views the position goes 1, 2, null. A
// position past the end, as after views were removed, gives null and ends the walk.
CView* CDocument::GetNextView(POSITION& rPosition) const {
    size_t i = reinterpret_cast<uintptr_t>(rPosition);
    if (i == 0 || i > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* v = m_viewList[i - 1];
    rPosition = i < m_viewList.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
    return v;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A copy, so that an OnUpdate which changes the view list does not invalidate the loop. A null
    // pSender means that no view is skipped.
    std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (v != pSender)
            v->OnUpdate(pSender, lHint, pHint);
}

// --- life ---

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    // With no path the next save asks for a name.
    m_strPathName.Empty();
    // Comes after DeleteContents, so that an override which marks the document modified while
    // emptying it has no lasting effect.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The caller owns the returned file and must delete it; on failure the half-made object is freed
// here.
CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    auto file = std::make_unique<CFile>();
    if (!file->Open(lpszFileName, nOpenFlags, pError))
        return nullptr;
    return file.release();
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    // A save killed half-way is finished or cleared before the file is read.
    SafeFileWriter::RecoverLeftovers(lpszPathName, GetSaveFileOps());
    CFileException fe;
    std::unique_ptr<CFile> file(
        GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe));
    if (!file) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        // Nothing has been emptied yet and the modified flag is as the caller left it.
        return FALSE;
    }
    CWaitCursor wait;
    DeleteContents();
    // Modified while loading: a failure from here on leaves a document
    // that no longer matches the file.
    SetModifiedFlag(TRUE);
    try {
        // Declared inside the try, so the archive is gone before the handler deals with the file.
        // bNoFlushOnDelete keeps its destructor from flushing when Serialize throws.
        CArchive ar(file.get(), CArchive::load | CArchive::bNoFlushOnDelete,
                    CArchive::kDocumentBuffer);
        Serialize(ar);
        ar.Close();
        file->Close();
    } catch (CException* e) {
        // Abort closes the file without throwing, which a plain Close could do inside this
        // handler.
        file->Abort();
        // Drops whatever part was read before the failure. The modified flag is not reset here,
        // and OpenDocumentFile relies on finding it set.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    CWaitCursor wait;
    try {
        SafeFileWriter::Store(
            lpszPathName, [this](CArchive& ar) { Serialize(ar); }, GetSaveOpener(),
            GetSaveFileOps());
    } catch (CException* e) {
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    // Reached only when Store has completed; after a failure the document stays modified and the
    // user is still asked to save it.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Closing the frames deletes the views, and with the last one an
    // auto-deleting document would go under our feet.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, OnChangedViewList does not call back into this method when the last view
    // goes.
    m_bAutoDelete = FALSE;
    // Each pass takes the front view out of the list: destroying the frame, or the view's own
    // window, is expected to remove it, and RemoveView does so otherwise. The list therefore
    // shrinks until the loop ends. After DestroyWindow, v may be a freed view and is only
    // compared, never followed.
    while (!m_viewList.empty()) {
        CView* v = m_viewList.front();
        CFrameWnd* f = v->GetParentFrame();
        if (f && f->m_hWnd)
            f->DestroyWindow();
        else if (v->m_hWnd)
            v->DestroyWindow();
        else
            RemoveView(v);
        // A view whose window survived is let go.
        if (!m_viewList.empty() && m_viewList.front() == v)
            RemoveView(v);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // Must stay last, as no member may be used after it.
    if (m_bAutoDelete)
        delete this;
}

// Picks the message by the kind and cause of the exception, then adds FailureDetail as a second
// line. A cause without a case of its own in the file branch, or an exception of another kind,
// keeps nIDPDefault.
void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                                        UINT nIDPDefault) {
    UINT nIDP = nIDPDefault;
    CString name = lpszPathName ? lpszPathName : "";
    if (e && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
        auto* fe = static_cast<CFileException*>(e);
        // A save names the document, never the temporary it writes first.
        if (!bSaving && !fe->m_strFileName.IsEmpty())
            name = fe->m_strFileName;
        switch (fe->m_cause) {
        case CFileException::fileNotFound:
            nIDP = AFX_IDP_FILE_NOT_FOUND;
            break;
        case CFileException::badPath:
            nIDP = AFX_IDP_FILE_BAD_PATH;
            break;
        case CFileException::tooManyOpenFiles:
            nIDP = AFX_IDP_FILE_TOO_MANY_OPEN;
            break;
        case CFileException::accessDenied:
            nIDP = AFX_IDP_FILE_ACCESS_DENIED;
            break;
        case CFileException::sharingViolation:
            nIDP = AFX_IDP_FILE_SHARING;
            break;
        case CFileException::lockViolation:
            nIDP = AFX_IDP_FILE_LOCKING;
            break;
        case CFileException::diskFull:
            nIDP = AFX_IDP_FILE_DISKFULL;
            break;
        case CFileException::hardIO:
            nIDP = AFX_IDP_FILE_HARD_IO;
            break;
        case CFileException::endOfFile:
            // Running out of data while loading means the contents are incomplete, so it is
            // reported as a bad archive rather than as a file error.
            nIDP = bSaving ? AFX_IDP_FILE_EOF : AFX_IDP_ARCH_GENERIC;
            break;
        case CFileException::directoryFull:
            nIDP = AFX_IDP_FILE_DIR_FULL;
            break;
        default:
            break;
        }
    } else if (e && e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
        auto* ae = static_cast<CArchiveException*>(e);
        switch (ae->m_cause) {
        case CArchiveException::badSchema:
            nIDP = AFX_IDP_ARCH_BADSCHEMA;
            break;
        case CArchiveException::badClass:
            nIDP = AFX_IDP_ARCH_BADCLASS;
            break;
        default:
            nIDP = AFX_IDP_ARCH_GENERIC;
            break;
        }
    } else if (e && e->IsKindOf(RUNTIME_CLASS(CMemoryException))) {
        nIDP = AFX_IDP_FAILED_MEMORY_ALLOC;
    }
    // The user reads paths as the desktop shows them.
    name = PathResolver::ToDisplay(name);
    CString text = AfxFormatString1(nIDP, name);
    const CString detail = FailureDetail(name, e);
    if (!detail.IsEmpty())
        text += "\n" + detail;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, nIDP);
}

CString CDocument::FailureDetail(const CString& name, CException* e) {
    // A file error's text already names the file and says what happened.
    if (!e || e->IsKindOf(RUNTIME_CLASS(CFileException)))
        return CString();
    CString cause;
    if (e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
        // The archive knows what it was reading and where.
        auto* ae = static_cast<CArchiveException*>(e);
        cause = ae->GetErrorText();
        // The archive's text may begin with its own file name. That prefix is cut, because the
        // result puts name in front: "a.dat: bad data" becomes "bad data", then "<name>: bad
        // data".
        const CString prefix = PathResolver::ToDisplay(ae->m_strFileName) + ": ";
        if (!ae->m_strFileName.IsEmpty() && cause.Left(prefix.GetLength()) == prefix)
            cause = cause.Mid(prefix.GetLength());
    } else {
        char text[512] = {};
        // Stays empty when the exception has no text, and the detail line is then left out.
        if (e->GetErrorMessage(text, sizeof text))
            cause = text;
    }
    if (cause.IsEmpty())
        return CString();
    return name + ": " + cause;
}

// --- saving ---

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : PathResolver::ToDisplay(m_strPathName);
    if (name.IsEmpty())
        name = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
    switch (AfxMessageBox(AfxFormatString1(AFX_IDP_ASK_TO_SAVE, name),
                          MB_YESNOCANCEL | MB_ICONEXCLAMATION, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    // No lets the caller go on and discard the changes; only Cancel and a failed save stop it.
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
    return SaveModified();
}

// Asks for a name when the document has none or its file is read-only. If the status cannot be
// read, for instance because the file was removed, the save still goes to the known path.
BOOL CDocument::DoFileSave() {
    CFileStatus status;
    if (m_strPathName.IsEmpty() ||
        (CFile::GetStatus(m_strPathName, status) && (status.m_attribute & CFile::readOnly)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (newName.IsEmpty()) {
            // The proposed name is the title, with the template's extension when it holds no dot:
            // "Untitled" with ".txt" becomes "Untitled.txt", while "v1.2" stays as it is.
            newName = m_strTitle;
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !ext.IsEmpty() && newName.Find('.') < 0)
                newName += ext;
        }
        CWinApp* app = AfxGetApp();
        // The prompt starts from newName and leaves the user's choice in it. FALSE means
        // cancelled, and without an application object there is no way to ask.
        if (!app ||
            !app->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                   0x00000002 | 0x00000004 /* overwrite, hide read-only */, FALSE,
                                   m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // Only after the save has succeeded, so a failed Save As keeps the old path and title. With
    // bReplace FALSE the document keeps its name although a file was written elsewhere.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

// --- commands ---

void CDocument::OnFileClose() {
    if (!SaveModified())
        return;
    // May delete this document, so nothing may follow it.
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

// The document's own handlers come first; a command they do not take is offered to the template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
