// File version information.  Host files carry no version resource, so the
// versions come from the registry:
//
//   HKEY_LOCAL_MACHINE\SOFTWARE\Quorvane\Platform\FileVersions
//       <file>=sz:<file version>[ <product version>]
//
// where <file> is a rooted Windows path (matched as the file it names) or a
// bare file name (matched, ignoring case, against the name of any file), and
// each version is "major.minor.build.revision" (missing parts are 0).  With
// one version it is both the file and the product version.  A full path
// entry wins over a bare name.  The file itself must exist.
#pragma once

#include "platform/core/WinTypes.h"

#define VS_FFI_SIGNATURE 0xFEEF04BDu
#define VS_FFI_STRUCVERSION 0x00010000u
#define VOS__WINDOWS32 0x00000004u
#define VFT_APP 0x00000001u

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

#define QOR_FILE_VERSIONS_KEY "SOFTWARE\\Quorvane\\Platform\\FileVersions"

// 0 when the file is missing or has no version (see GetLastError).
DWORD GetFileVersionInfoSize(LPCSTR file, LPDWORD handle);
BOOL GetFileVersionInfo(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
// Only the root block "\" (a VS_FIXEDFILEINFO) is known.
BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);
