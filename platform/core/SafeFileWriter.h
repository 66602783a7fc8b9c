// Writing a document so that a failed save never damages the file on disk:
// everything goes to a temporary file beside the target, which replaces the
// target (in one rename) only after the last byte was written and flushed.
// Until then the old file stays as it was; when anything fails, or the
// writer is dropped without Commit, the temporary goes away.
//
// A read-only target is refused up front (accessDenied), as the system the
// program was written for refuses to overwrite it; renaming over it would
// otherwise succeed here.
//
//   SafeFileWriter out(path);               // throws CFileException
//   CArchive ar(&out.File(), CArchive::store);
//   ... ar << ...; ar.Close();
//   out.Commit();                           // throws CFileException
#pragma once

#include <functional>
#include <memory>

#include "platform/core/CFile.h"

class SafeFileWriter {
public:
    // Opens the temporary for writing: by default a CFile; `open` may give
    // another kind (it gets the temporary's path and the open flags, and
    // returns null after filling in the exception on failure).
    using Opener = std::function<CFile*(LPCTSTR lpszPath, UINT nFlags, CFileException* pError)>;

    explicit SafeFileWriter(LPCTSTR lpszTarget, Opener open = {});
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    CFile& File() { return *m_file; }
    const CString& TempPath() const { return m_strTemp; }
    // Closes the temporary and puts it in the target's place.
    void Commit();
    // Drops the temporary; the target is left alone.
    void Abandon();

    // The temporary a save to `target` writes first.
    static CString TempPathFor(LPCTSTR lpszTarget);

private:
    CString m_strTarget;
    CString m_strTemp;
    std::unique_ptr<CFile> m_file;
    bool m_done = false;
};
