#include "app/core/CBusinessFile.h"

#include <string>

#include "app/core/CFormModule.h"
#include "platform/core/CArchive.h"
#include "platform/core/CArchiveException.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CFileException.h"
#include "platform/core/CMemoryException.h"
#include "platform/core/SafeFileWriter.h"

namespace {

CString MessageOf(CException* e) {
    char text[512] = {};
    if (!e->GetErrorMessage(text, sizeof text))
        return CString("an unexpected error");
    return CString(text);
}

} // namespace

void CBusinessFile::Serialize(CArchive& ar, CQORDataObject& data, CQORNavigator& navigator) {
    if (ar.IsStoring()) {
        if (!CFormModule::SaveModuleState())
            throw new CMemoryException("The form values could not be copied into the file.");
        ar << kVersion;
    } else {
        DWORD version = 0;
        ar >> version;
    }
    data.Serialize(ar);
    navigator.Serialize(ar);
    if (ar.IsLoading()) {
        // Nothing follows the saved searches in a file the program wrote.  A
        // file of zeros, which is what a crash can leave of one, reads as an
        // empty business up to there and must not open as if it were one.
        const LONGLONG end = ar.GetOffset();
        BYTE next = 0;
        if (ar.Read(&next, 1) != 0) {
            data.RemoveAll();
            ar.ThrowAt(CArchiveException::badIndex, "data after the end of the business file", end);
        }
    }
    if (ar.IsLoading() && !CFormModule::LoadModuleState()) {
        data.RemoveAll();
        throw new CMemoryException("The form values stored in the file are damaged.");
    }
}

BOOL CBusinessFile::Save(LPCTSTR path, CQORDataObject& data, CQORNavigator& navigator,
                         CString& error) {
    // Saved the way the document saves itself, so what is measured and
    // tested here is what the program does.
    try {
        SafeFileWriter::Store(path ? path : "",
                              [&](CArchive& ar) { Serialize(ar, data, navigator); });
    } catch (CFileException* e) {
        error = CString("The file could not be written: ") + (path ? path : "");
        e->Delete();
        return FALSE;
    } catch (CException* e) {
        error = MessageOf(e);
        e->Delete();
        return FALSE;
    }
    error.Empty();
    return TRUE;
}

BOOL CBusinessFile::Open(LPCTSTR path, CQORDataObject& data, CQORNavigator& navigator,
                         CString& error) {
    // Read the way the document reads itself.
    CFile file;
    if (!file.Open(path ? path : "", CFile::modeRead | CFile::shareDenyWrite)) {
        data.RemoveAll();
        error = CString("The file could not be read: ") + (path ? path : "");
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, CArchive::kDocumentBuffer);
        Serialize(ar, data, navigator);
    } catch (CException* e) {
        data.RemoveAll();
        error = MessageOf(e);
        e->Delete();
        return FALSE;
    }
    error.Empty();
    return TRUE;
}
