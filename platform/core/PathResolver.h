// Maps the Windows-style paths the program builds ("C:\QOR\FORMS.OVL",
// "..\data\file.qor", names in any letter case) onto the Linux file system.
// Every file function of the platform layer goes through here.
//
//  - backslashes become slashes; a drive prefix is dropped, so "C:\x" is the
//    absolute "/x" and "C:x" the relative "x";
//  - each component is taken as written when it exists, else the directory is
//    searched for a name that differs only in letter case (the smallest such
//    name wins when there are several); from the first component that does
//    not exist on, the rest is kept as written, so new files keep their name;
//  - names are Windows-1252 in the program and UTF-8 on disk.
#pragma once

#include <string>

#include "platform/core/CString.h"

class PathResolver {
public:
    // The native (UTF-8) path for a Windows-style path.
    static std::string ToNative(LPCTSTR lpszPath);
    // A native path in the program's form: Windows-1252, backslashes.
    static CString ToWindows(const std::string& native);
    // A path of the program as the user's desktop shows it: slashes, no
    // drive letter, each existing name as it is on disk; Windows-1252.
    static CString ToDisplay(LPCTSTR lpszPath);
    // A path as the desktop shows it (or as the user typed it) in the
    // program's form: backslashes; Windows-1252 in and out.
    static CString FromDisplay(LPCTSTR lpszPath);
    // A native file name (one component) in Windows-1252.
    static CString NameFromNative(const std::string& native);
    // The absolute form of a Windows-style path, in the program's form.
    static CString FullPath(LPCTSTR lpszPath);
    // True when a single name matches a DOS wildcard pattern (* and ?),
    // ignoring letter case; "*.*" matches every name, "X.*" also "X".
    static bool MatchesWildcard(LPCTSTR lpszName, LPCTSTR lpszPattern);
};
