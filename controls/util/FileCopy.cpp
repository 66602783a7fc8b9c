/*
 * Copies, deletes, probes and writes files so that a failure is reported as FALSE and not thrown
 * at the caller. The copy functions all end in BlockCopy, which fills a temporary file in the
 * destination's directory and renames it over the destination once it is complete. The probing
 * functions find out what a directory allows by really creating a file there. File exceptions
 * arrive as pointers, so each handler deletes the one it catches.
 */
#include "controls/util/FileCopy.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/core/CException.h"
#include "platform/core/CFileException.h"
#include "platform/core/CrtFile.h"
#include "platform/core/FileApi.h"
#include "platform/core/PathResolver.h"

namespace {

constexpr UINT kBlockSize = 2048;
constexpr const char* kProbeName = "YRA_FILE.$$$";

// The directory part of a path, with its trailing backslash (empty for a
// bare name).
CString DirectoryOf(LPCTSTR path) {
    char drive[_MAX_DRIVE] = {};
    char dir[_MAX_DIR] = {};
    _splitpath(path, drive, dir, nullptr, nullptr);
    return CString(drive) + dir;
}

// Compares device and inode, not the text of the paths, so two spellings of one file are
// recognised. If either file is missing the answer is false, which lets a copy to a new name go
// ahead.
bool SameFile(LPCTSTR a, LPCTSTR b) {
    struct stat sa, sb;
    if (::stat(PathResolver::ToNative(a).c_str(), &sa) != 0 ||
        ::stat(PathResolver::ToNative(b).c_str(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Puts the finished copy in the destination's place.
bool ReplaceWith(LPCTSTR copyPath, LPCTSTR destinationPath) {
    const std::string from = PathResolver::ToNative(copyPath);
    const std::string to = PathResolver::ToNative(destinationPath);
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

// Copies the source from its start into the open destination.
bool CopyBlocks(CCopyFile& destination, CCopyFile& source) {
    char block[kBlockSize];
    try {
        if (destination.GetPosition() != 0)
            return false;
        source.SeekToBegin();
        while (source.GetPosition() < source.GetLength()) {
            const UINT n = source.SafeRead(block, kBlockSize);
            // A read of nothing before the end would leave the position where it is and repeat the
            // loop forever.
            if (n == 0)
                return false;
            if (destination.SeekToEnd() != destination.GetLength() ||
                !destination.SafeWrite(block, n))
                return false;
        }
        // Closing belongs inside the try: data still buffered is written here, and a failure must
        // count as a failed copy. The file also has to be closed before it is renamed.
        destination.Close();
        return true;
    } catch (CFileException* e) {
        e->Delete();
        return false;
    }
}

} // namespace

BOOL ForceDeleteFile(LPCTSTR path) {
    if (!path)
        return FALSE;
    const DWORD attributes = GetFileAttributes(path);
    // Deleting a read-only file fails on Windows, so the mark is cleared first.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    try {
        CFile::Remove(path);
    } catch (CFileException* e) {
        e->Delete();
    }
    // The result comes from looking again, not from the removal, so a file that was already
    // missing counts as deleted.
    return !FileExists(path);
}

BOOL FileExists(LPCTSTR path) {
    return path && *path && _access(path, 0) == 0;
}

BOOL CopyFileTo(LPCTSTR destinationPath, CCopyFile& source) {
    if (!destinationPath)
        return FALSE;
    // A closed source is opened by its path for the copy; an open one is read through the caller's
    // own object.
    if (!source.IsOpen())
        return CopyFileByName(destinationPath, source.GetFilePath());
    CCopyFile destination;
    destination.SetFilePath(destinationPath);
    return BlockCopy(destination, source);
}

BOOL CopyFileByName(LPCTSTR destinationPath, LPCTSTR sourcePath) {
    if (!destinationPath || !sourcePath)
        return FALSE;
    CCopyFile source;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    // BlockCopy compares the source's path with the destination's, so it has to be set before the
    // call.
    source.SetFilePath(sourcePath);
    CCopyFile destination;
    destination.SetFilePath(destinationPath);
    const BOOL copied = BlockCopy(destination, source);
    source.Abort();
    return copied;
}

BOOL BlockCopy(CCopyFile& destination, CCopyFile& source) {
    if (!source.IsOpen())
        return FALSE;
    if (destination.IsOpen())
        destination.Abort();
    const CString destinationPath = destination.GetFilePath();
    if (destinationPath.IsEmpty())
        return FALSE;
    // Copying a file onto itself would empty it before reading it.
    if (SameFile(destinationPath, source.GetFilePath()))
        return FALSE;
    // On POSIX systems a rename asks for rights on the directory, not on the file it replaces, so
    // the read-only mark has to be checked here.
    const DWORD attributes = GetFileAttributes(destinationPath);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return FALSE;

    // CopyBlocks rewinds the source and reads it to the end; the caller's position is kept here
    // and restored after the copy.
    DWORD position = 0;
    try {
        position = source.GetPosition();
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }

    // The copy is written beside the destination and takes its place only
    // when complete, so a failure never leaves half a file.
    char copyPath[MAX_PATH] = {};
    CString directory = DirectoryOf(destinationPath);
    // A bare name has no directory part. Using the current directory keeps the temporary beside
    // the destination, where a rename needs no second copy.
    if (directory.IsEmpty())
        directory = ".\\";
    bool copied = false;
    // With 0 as its number GetTempFileName creates the file as well as naming it, so every failure
    // from here on has to delete it.
    if (GetTempFileName(directory, "QCP", 0, copyPath) != 0) {
        if (destination.CStdioFile::Open(copyPath,
                                         CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            copied = CopyBlocks(destination, source);
        if (destination.IsOpen())
            destination.Abort();
        copied = copied && ReplaceWith(copyPath, destinationPath);
        if (!copied)
            ForceDeleteFile(copyPath);
    }
    // The object was last opened on the temporary name; it goes back to the caller's path whether
    // or not the copy worked.
    destination.SetFilePath(destinationPath);

    try {
        source.Seek(static_cast<LONG>(position), CFile::begin);
    } catch (CFileException* e) {
        e->Delete();
    }
    return copied;
}

BOOL CanWriteToDirectory(LPCTSTR path) {
    if (!path)
        return FALSE;
    // The last element counts as a file name: "C:\A\B" probes "C:\A\", while "C:\A\B\" probes B
    // itself.
    const CString probe = DirectoryOf(path) + kProbeName;
    CFile file;
    bool opened = file.Open(probe, CFile::modeWrite | CFile::typeBinary) ||
                  file.Open(probe, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    if (!opened)
        return FALSE;
    file.Abort();
    ForceDeleteFile(probe);
    return TRUE;
}

BOOL CreateFileInDirectoryOf(LPCTSTR path, LPCTSTR fileName) {
    // The directory is probed before the old file is deleted, so a directory that takes no new
    // files does not cost the caller the existing one.
    if (!path || !fileName || !*fileName || !CanWriteToDirectory(path))
        return FALSE;
    const CString target = DirectoryOf(path) + fileName;
    if (FileExists(target) && !ForceDeleteFile(target))
        return FALSE;
    CFile file;
    if (!file.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    file.Abort();
    return TRUE;
}

BOOL WriteAndClose(CFile& file, const std::string& bytes) {
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    } catch (CException* e) {
        e->Delete();
        // Abort closes without throwing, unlike Close, so the handler cannot fail in its turn.
        file.Abort();
        return FALSE;
    }
    return TRUE;
}

BOOL WriteWholeFile(LPCTSTR path, const std::string& bytes, CString* error,
                    const SafeFileWriter::Opener& open) {
    if (error)
        error->Empty();
    try {
        SafeFileWriter out(path ? path : "", open);
        out.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
        out.Commit();
    } catch (CException* e) {
        // The user knows the file by its name, never by the temporary
        // written first.
        if (auto* fileError = dynamic_cast<CFileException*>(e))
            fileError->m_strFileName = path ? path : "";
        // The message has to be fetched after the name is replaced and before the exception is
        // deleted.
        char text[512] = {};
        if (error && e->GetErrorMessage(text, sizeof text))
            *error = text;
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
