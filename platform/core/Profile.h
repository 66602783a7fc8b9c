// INI-file settings in the manner of Windows.  Each file is kept in memory
// and read again whenever it changed on disk (or may have), and every write
// updates the file at once, unless a ProfileBatch gathers the writes, so the
// program, its reminder program and tests always see the same contents.
//
// A file name without a root ("QOR.INI", "TARVICK.INI") lives in the Windows
// directory (see SystemPaths.h); a NULL file name and the GetProfile* /
// WriteProfile* functions mean "WIN.INI" there.
//
// Reads copy at most size-1 characters plus a terminator and return the
// number copied without it.  With a NULL section (or key) the buffer gets the
// section (or key) names, each followed by a NUL, with one more NUL at the
// end; when they do not fit, the list is cut and the return is size-2.
// Values lose surrounding blanks and one pair of matching quotes.
#pragma once

#include "platform/core/WinTypes.h"

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD size, LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);
DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName);
// A NULL key removes the section, a NULL value removes the key.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// `lines` is "key=value" strings each ended by a NUL, with a NUL after the
// last; they replace the section.  NULL removes the section.
BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR lines, LPCSTR fileName);

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
