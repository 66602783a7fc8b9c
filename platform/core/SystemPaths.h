// Where the system services keep their files on the host, and the two path
// forms they meet: host paths (UTF-8, '/') and the Windows-style paths the
// program's code builds (Windows-1252, '\', optional drive letter).
//
// The Windows directory is a per-user folder: $QOR_WINDIR when set, else
// $XDG_CONFIG_HOME/quorvane/windows (or ~/.config/quorvane/windows).  It
// holds the program's INI file, "TARVICK.INI", "WIN.INI" and the registry
// file, and is created, with a default WIN.INI, when missing.
//
// Host paths are handed to the program's code in Windows form without a
// drive letter: "/work/build/bin/QOR" becomes "\work\build\bin\QOR", so
// cutting after the last backslash and appending a file name gives a
// rooted path that resolves back to the same host folder.
#pragma once

#include <string>

#include "platform/core/FileOps.h"
#include "platform/core/WinTypes.h"

namespace platform {

std::string WindowsDirectory();
// The running executable, from /proc/self/exe.
std::string ProgramPath();
// The executable's folder, without a trailing '/'.
std::string ProgramDirectory();

// Host path in Windows form (PathResolver::ToWindows).
std::string ToWindowsForm(const std::string& hostPath);
// Windows-style path to host path through PathResolver; a relative path is
// taken from `relativeBase` (a host folder), or from the current directory
// when that is empty.
std::string ToHostPath(const std::string& windowsPath, const std::string& relativeBase = "");
// True for "C:\x", "\x" and "/x"; false for "x", "dir\x" and "C:x".
bool IsRootedPath(const std::string& windowsPath);

// Whole-file helpers for the services' own files.  Writing goes through a
// temporary beside the file ("<file>.tmp<pid>", flushed to the disk, then
// renamed over it), so a failed write leaves the old file intact; a
// symbolic link is written through.  Temporaries that ended processes left
// behind are removed by the next write of the same file.
constexpr const char* kReplaceMarker = ".tmp";
bool ReadWholeFile(const std::string& hostPath, std::string& bytes);
// The same, telling a file that does not open (or is a folder), with
// readError 0, from one that failed while it was read (readError its errno).
bool ReadWholeFile(const std::string& hostPath, std::string& bytes, int& readError);
bool WriteFileReplacing(const std::string& hostPath, const std::string& bytes,
                        FileOps& ops = FileOps::System());
bool WriteFileReplacing(const std::string& hostPath, const void* data, size_t size,
                        FileOps& ops = FileOps::System());

} // namespace platform

// Both give the length copied without the terminator, or the buffer size
// needed (terminator included) when `size` is too small.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
