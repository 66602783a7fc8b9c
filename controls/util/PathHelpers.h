// Paths of the program and of the files and programs it works with.
#pragma once

#include "platform/core/CString.h"

// The program's directory, ending in a backslash.
void GetProgramDir(CString& out);
// Makes the program directory the current one.
void SetProgramDirCurrent();
// The system's short form of the path when it has one, upper-cased.
void ShortenPath(CString& path);
// One search for files at a time, for the whole program.  Each match is the
// pattern's directory followed by the found name; FALSE and an empty text
// when there is none (or no more).
BOOL FindFirstMatch(LPCTSTR pattern, CString& out);
BOOL FindNextMatch(CString& out);
// Removes the last element from its backslash on; a lone backslash (the root
// of C:\) stays.
void StripLastPathElement(CString& path);
// An 8.3-style directory name: blanks dropped; a name longer than 8 or one
// that held a blank keeps 6 characters followed by "~" and the number.
CString MakeShortName(const CString& component, int number);
// The path with its first directory shortened with number k1, the second
// with k2 and every later one with k3; drive and file name stay.
CString MakeShortPath(LPCTSTR path, int k1, int k2, int k3);
// Starts a command line, its program in short form where the file system
// knows that form; the arguments are passed on as written.  The result is
// WinExec's.
UINT RunProgram(LPCTSTR command, UINT show);
// The high 32 bits of the file's product version; 0 when it has none.
DWORD GetFileProductVersion(LPCTSTR path);
// The program registered to open files of the extension (HKEY_CLASSES_ROOT,
// then WIN.INI section "Extensions"); TRUE when it exists.
BOOL FindProgramForExtension(CString& out, LPCTSTR extension);
// The program of the file type's open command; TRUE when it exists.
BOOL GetOpenCommand(CString& out, LPCTSTR fileType);
