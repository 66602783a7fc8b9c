// Paths of the program and of the files and programs it works with.
#pragma once

#include "platform/CString.h"

// The program's directory, ending in a backslash.
void GetProgramDir(CString& out);
// Removes the last element from its backslash on; a lone backslash (the root
// of C:\) stays.
void StripLastPathElement(CString& path);
// An 8.3-style directory name: blanks dropped; a name longer than 8 or one
// that held a blank keeps 6 characters followed by "~" and the number.
CString MakeShortName(const CString& component, int number);
// The path with its first directory shortened with number k1, the second
// with k2 and every later one with k3; drive and file name stay.
CString MakeShortPath(LPCTSTR path, int k1, int k2, int k3);
