// The system's plain file functions, on paths in the program's (Windows)
// form resolved by PathResolver.  String results follow the system's rule:
// the length copied without the terminator, or the buffer size needed
// (terminator included) when the buffer is too small; 0 on failure.
#pragma once

#include "platform/core/WinTypes.h"

#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(0xFFFFFFFF))
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;

BOOL DeleteFile(LPCTSTR lpFileName);
// Fails when bFailIfExists and the destination exists.
BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
// Fails when the destination exists.
BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName);
DWORD GetFileAttributes(LPCTSTR lpFileName);
// Only FILE_ATTRIBUTE_READONLY has an effect: it clears or sets write access.
BOOL SetFileAttributes(LPCTSTR lpFileName, DWORD dwFileAttributes);
// The security argument is accepted and ignored.
BOOL CreateDirectory(LPCTSTR lpPathName, void* lpSecurityAttributes = nullptr);
BOOL RemoveDirectory(LPCTSTR lpPathName);
DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer);
BOOL SetCurrentDirectory(LPCTSTR lpPathName);
// The user's own temporary folder, closed to others: "qor-<uid>" in $TMPDIR
// (else /tmp), made if need be, with a trailing backslash; 0 when none can
// be had.
DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer);
// lpPathName + up to three prefix characters + hex number + ".TMP"; with
// uUnique 0 a new empty file is created under a name not yet in use.
UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique,
                     LPTSTR lpTempFileName);
// Long names are their own short names: the path comes back unchanged when
// the file exists.
DWORD GetShortPathName(LPCTSTR lpszLongPath, LPTSTR lpszShortPath, DWORD cchBuffer);
DWORD GetFullPathName(LPCTSTR lpFileName, DWORD nBufferLength, LPTSTR lpBuffer, LPTSTR* lpFilePart);

HANDLE FindFirstFile(LPCTSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);
