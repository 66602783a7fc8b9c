#include "app/core/CBusinessFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/CFormModule.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CMemFile.h"
#include "platform/core/CMemoryException.h"
#include "platform/core/SystemPaths.h"

namespace {

CString MessageOf(CException* e) {
    char text[512] = {};
    if (!e->GetErrorMessage(text, sizeof text))
        return CString("an unexpected error");
    return CString(text);
}

// The memory image's growth step: a megabyte, or an eighth more than the
// file being replaced.
UINT ImageStep(const std::string& hostPath) {
    constexpr size_t kLeast = 1024 * 1024;
    constexpr size_t kMost = 256 * 1024 * 1024;
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
        return kLeast;
    const size_t size = static_cast<size_t>(st.st_size);
    return static_cast<UINT>(std::clamp(size + size / 8, kLeast, kMost));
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
    // The file's image is written from where the archive put it.
    std::unique_ptr<BYTE, decltype(&std::free)> image(nullptr, &std::free);
    size_t length = 0;
    const std::string host = platform::ToHostPath(path ? path : "");
    try {
        // A business file runs to megabytes, and a new image is about as
        // large as the file it replaces: sized from that, it is made once
        // rather than moved as it grows.
        CMemFile file(ImageStep(host));
        // A small archive buffer: a value larger than it goes straight into
        // the image instead of through the buffer first.
        CArchive ar(&file, CArchive::store, 256);
        Serialize(ar, data, navigator);
        ar.Close();
        length = static_cast<size_t>(file.GetLength());
        image.reset(file.Detach());
    } catch (CException* e) {
        error = MessageOf(e);
        e->Delete();
        return FALSE;
    }
    if (!platform::WriteFileReplacing(host, image.get(), length)) {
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
