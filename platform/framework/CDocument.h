// A document: the data a program works on, stored in one file through
// Serialize, shown by one or more views.
//
// Opening reads the file through a CArchive after DeleteContents has
// emptied the document; saving writes a temporary file beside the target
// and puts it in the target's place only when complete (SafeFileWriter),
// so a failed save leaves both the file on disk and the document in memory
// as they were (still modified).  Failures are reported with the
// framework's messages, naming the file and the cause.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Position.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/Forward.h"

class CArchive;
class CException;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The full path; the title becomes the file's name.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // --- views ---
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    virtual void OnChangedViewList();

    // --- life ---
    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    // The framework's message for the failure, and below it, unless that
    // already says it, which file and what was wrong (the archive's cause,
    // what it was reading and at which offset).
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                                         UINT nIDPDefault);
    // That second line: "<file>: <cause>", or empty for a file error.
    static CString FailureDetail(const CString& name, CException* e);
    // The file a document reads (modeRead) through; null with pError filled
    // in when it cannot be opened.
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    // How the temporary of a save is opened (SafeFileWriter::Opener); the
    // default opens a plain file.
    virtual SafeFileWriter::Opener GetSaveOpener() { return {}; }
    // The file-system calls a save goes through; null: the system's.
    virtual platform::FileOps* GetSaveFileOps() { return nullptr; }

    // --- saving ---
    // Asks to save changes; FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Save As when lpszPathName is null (asks for a name), else saves
    // there; bReplace makes the new name the document's.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    // --- commands ---
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;

    friend class CDocTemplate;
    friend class CSingleDocTemplate;
};
