// Writing a document so that a failed save never damages the file on disk:
// everything goes to a temporary file beside the target, which replaces the
// target (in one rename) only after the last byte was written and flushed,
// and the rename itself is flushed to the folder.  Until then the old file
// stays as it was; when anything fails, or the writer is dropped without
// Commit, the temporary goes away.
//
// A target reached through symbolic links is replaced where the links end,
// so the links stay links.  A target with several hard links cannot be
// replaced by a rename without splitting it from its other names: it is
// overwritten in place instead, after its old content was copied aside, so
// that a failure can put the old content back and a killed save can be
// finished (RecoverLeftovers).
//
// Temporaries carry the writing process's id ("Biz.qor.~sav1234"); those of
// a process that has ended are cleared by the next save or open of the file.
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
#include <string>

#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/FileOps.h"

class SafeFileWriter {
public:
    // Opens the temporary for writing: by default a CFile whose writes go
    // through the FileOps; `open` may give another kind (it gets the
    // temporary's path and the open flags, and returns null after filling in
    // the exception on failure).
    using Opener = std::function<CFile*(LPCTSTR lpszPath, UINT nFlags, CFileException* pError)>;

    static constexpr const char* kTempMarker = ".~sav";
    static constexpr const char* kAsideMarker = ".~old";

    // `ops` (null: the system's) must outlive the writer.
    explicit SafeFileWriter(LPCTSTR lpszTarget, Opener open = {}, platform::FileOps* ops = nullptr);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    CFile& File() { return *m_file; }
    const CString& TempPath() const { return m_strTemp; }
    // Closes the temporary and puts its content in the target's place.
    void Commit();
    // Drops the temporary; the target is left alone.
    void Abandon();

    // Writes the whole of `target` through an archive that `store` fills, as
    // a document is saved: all of it or, on a CException*, nothing.
    static void Store(LPCTSTR lpszTarget, const std::function<void(CArchive&)>& store,
                      Opener open = {}, platform::FileOps* ops = nullptr);

    // The temporary this process writes first when saving `target`.
    static CString TempPathFor(LPCTSTR lpszTarget);

    // Clears what saves of `target` by processes that have ended left
    // behind.  A save killed while it overwrote a hard-linked file in place
    // is finished from its complete temporary, so the file is whole again.
    static void RecoverLeftovers(LPCTSTR lpszTarget, platform::FileOps* ops = nullptr);

private:
    void ReplaceByRename();
    void ReplaceInPlace();

    CString m_strTarget;
    std::string m_real; // host path of the file that gets the content
    std::string m_temp; // host path of the temporary
    CString m_strTemp;
    platform::FileOps* m_ops;
    std::unique_ptr<CFile> m_file;
    bool m_done = false;
    bool m_keepTemp = false;
};
