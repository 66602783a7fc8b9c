#include "app/core/CBusinessFile.h"

#include <algorithm>
#include <string>

#include "app/core/CFormModule.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CMemFile.h"
#include "platform/core/CMemoryException.h"
#include "platform/core/GatherFile.h"
#include "platform/core/SystemPaths.h"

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
    if (ar.IsLoading() && !CFormModule::LoadModuleState()) {
        data.RemoveAll();
        throw new CMemoryException("The form values stored in the file are damaged.");
    }
}

BOOL CBusinessFile::Save(LPCTSTR path, CQORDataObject& data, CQORNavigator& navigator,
                         CString& error) {
    const std::string host = platform::ToHostPath(path ? path : "");
    // The file is written in one gathered write from the values themselves
    // and the few bytes around them, rather than from a copy of it all.
    GatherFile file;
    try {
        // A small archive buffer: a value larger than it is pointed at
        // instead of going through the buffer.
        CArchive ar(&file, CArchive::store, 256);
        Serialize(ar, data, navigator);
        ar.Close();
    } catch (CException* e) {
        error = MessageOf(e);
        e->Delete();
        return FALSE;
    }
    if (!platform::WriteFileReplacing(host, file.Pieces(), file.PieceCount())) {
        error = CString("The file could not be written: ") + (path ? path : "");
        return FALSE;
    }
    error.Empty();
    return TRUE;
}

BOOL CBusinessFile::Open(LPCTSTR path, CQORDataObject& data, CQORNavigator& navigator,
                         CString& error) {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::ToHostPath(path ? path : ""), bytes)) {
        data.RemoveAll();
        error = CString("The file could not be read: ") + (path ? path : "");
        return FALSE;
    }
    try {
        CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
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
