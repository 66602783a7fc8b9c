// Copying, deleting and probing files on paths in the program's form.
#pragma once

#include <string>

#include "controls/util/CCopyFile.h"
#include "platform/core/SafeFileWriter.h"

// Removes the file, read-only or not; TRUE when no file of that name is left.
BOOL ForceDeleteFile(LPCTSTR path);
BOOL FileExists(LPCTSTR path);
// Copies the source (open or closed) to the destination path.
BOOL CopyFileTo(LPCTSTR destinationPath, CCopyFile& source);
BOOL CopyFileByName(LPCTSTR destinationPath, LPCTSTR sourcePath);
// Copies the whole open source to the destination's path.  The destination
// is replaced only by a complete copy: a failed copy leaves the earlier
// destination (or none) as it was.  A read-only destination and the source
// itself are refused.  The source keeps its position.
BOOL BlockCopy(CCopyFile& destination, CCopyFile& source);
// TRUE when a file can be written in the directory of the path.
BOOL CanWriteToDirectory(LPCTSTR path);
// TRUE when an empty file of that name was made in the directory of the path.
BOOL CreateFileInDirectoryOf(LPCTSTR path, LPCTSTR fileName);
// Writes `bytes` to the open `file` and closes it; FALSE when a write fails
// (the file is then let go of, not left open).
BOOL WriteAndClose(CFile& file, const std::string& bytes);
// The same as the whole of the file at the path.  The bytes go to a file
// beside it first, which takes its place only once complete, so a failed
// write leaves an earlier file of that name as it was; FALSE also when the
// file cannot be made, and `error`, when given, then says what failed, with
// the file's name.  `open` may give the temporary another kind of file (as
// SafeFileWriter takes it).
BOOL WriteWholeFile(LPCTSTR path, const std::string& bytes, CString* error = nullptr,
                    const SafeFileWriter::Opener& open = {});
