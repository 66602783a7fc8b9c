/*
 * Works on Windows paths and on the programs behind them: it shortens and cuts paths, lists
 * matching files, starts commands and finds the program registered for a file type. Short names
 * come either from the system (ShortenPath) or from a guess by the ~number pattern
 * (MakeShortPath), and RunProgram uses a guess only if it names a file. Lookups go from the
 * extension to its file type, to that type's open command, and then to WIN.INI if the registry
 * gives no usable program. FindFirstMatch and FindNextMatch share a single search, so starting a
 * new one ends the one before.
 */
#include "controls/util/PathHelpers.h"

#include <vector>

#include "controls/util/FileCopy.h"
#include "platform/core/CrtFile.h"
#include "platform/core/FileApi.h"
#include "platform/core/Library.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/VersionInfo.h"

namespace {

// The one file search the program keeps open between calls.
struct FileSearch {
    // -1 is what _findfirst returns on failure, and here also means that no search is open.
    intptr_t handle = -1;
    // Kept because the search reports bare names; the directory is put back in front of each
    // match.
    CString directory;

    void Close() {
        if (handle != -1)
            _findclose(handle);
        handle = -1;
    }
    ~FileSearch() { Close(); }
};

FileSearch& TheSearch() {
    static FileSearch search;
    return search;
}

// The default value of a key under HKEY_CLASSES_ROOT; FALSE when missing.
BOOL ReadClassValue(LPCTSTR subKey, CString& out) {
    out.Empty();
    // The first call only asks for the size. The buffer gets one zeroed byte more, which ends a
    // value stored without its terminator.
    LONG size = 0;
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey, nullptr, &size) != ERROR_SUCCESS || size <= 0)
        return FALSE;
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    size = static_cast<LONG>(buffer.size());
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey, buffer.data(), &size) != ERROR_SUCCESS)
        return FALSE;
    out = buffer.data();
    return TRUE;
}

void CutBefore(CString& text, LPCTSTR marker) {
    const int at = text.Find(marker);
    if (at >= 0)
        text = text.Left(at);
}

BOOL IsFile(LPCTSTR path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Splits a command line into its program and the rest (which keeps its
// leading blank).  An unquoted program may hold blanks: the shortest
// prefix that names a file is the program.
void SplitCommand(const CString& command, CString& program, CString& rest) {
    if (command.GetLength() > 0 && command[0] == '"') {
        const int close = command.Find('"', 1);
        // If the closing quote is missing, everything after the opening one is the program and
        // nothing is left as arguments.
        program = close < 0 ? command.Mid(1) : command.Mid(1, close - 1);
        rest = close < 0 ? CString() : command.Mid(close + 1);
        return;
    }
    for (int blank = command.Find(' '); blank >= 0; blank = command.Find(' ', blank + 1)) {
        // For "C:\My Tools\a.exe /x" the prefix "C:\My" names no file, so the search goes on to
        // "C:\My Tools\a.exe" and leaves " /x". IsFile refuses directories, so a folder called
        // "C:\My" would not end it early.
        if (IsFile(command.Left(blank))) {
            program = command.Left(blank);
            rest = command.Mid(blank);
            return;
        }
    }
    const int blank = command.Find(' ');
    if (blank < 0 || IsFile(command)) {
        program = command;
        rest.Empty();
    } else {
        // No prefix names a file, as with "notepad x.txt" when the program is found only through
        // the search path; the first word is taken.
        program = command.Left(blank);
        rest = command.Mid(blank);
    }
}

} // namespace

void GetProgramDir(CString& out) {
    out.Empty();
    // Grown until the whole path fits: a cut path would name another folder.
    std::vector<char> buffer(MAX_PATH);
    DWORD length = 0;
    for (;;) {
        length = GetModuleFileName(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A path that does not fit returns the full buffer size, so only a smaller length is
        // complete. A failure returns 0, which ends the loop and leaves the text empty.
        if (length < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    out = CString(buffer.data(), static_cast<int>(length));
    const int last = out.ReverseFind('\\');
    out = out.Left(last + 1);
}

void StripLastPathElement(CString& path) {
    const int last = path.ReverseFind('\\');
    if (last < 0)
        return;
    // With a single backslash it is kept: "C:\A" becomes "C:\", since "C:" alone means the drive's
    // current directory. "C:\A\B" becomes "C:\A".
    if (path.Find('\\') == last)
        path = path.Left(last + 1);
    else
        path = path.Left(last);
}

CString MakeShortName(const CString& component, int number) {
    CString name;
    bool hadBlank = false;
    for (int i = 0; i < component.GetLength(); ++i) {
        if (component[i] == ' ')
            hadBlank = true;
        else
            name += component[i];
    }
    // Blanks are removed before the length is measured, but having had one is enough to need a
    // short form: "My Dir" becomes "MyDir~1" and "Program Files" becomes "Progra~1".
    if (name.GetLength() > 8 || hadBlank) {
        CString shortName;
        shortName.Format("%s~%d", name.Left(6).GetString(), number);
        return shortName;
    }
    return name;
}

CString MakeShortPath(LPCTSTR path, int k1, int k2, int k3) {
    CString out;
    if (!path)
        return out;
    CString component;
    int backslashes = 0;
    int directories = 0;
    for (const char* p = path; *p; ++p) {
        if (*p == ':') {
            out += component;
            out += ':';
            component.Empty();
        } else if (*p == '\\') {
            // The first backslash only ends the root, so directories are numbered from the second
            // on; k3 serves the third and all later ones. With 1, 2, 3, "C:\Program Files\Common
            // Files\x.exe" becomes "C:\Progra~1\Common~2\x.exe".
            if (++backslashes >= 2) {
                const int number = directories == 0 ? k1 : (directories == 1 ? k2 : k3);
                out += MakeShortName(component, number);
                ++directories;
            } else {
                out += component;
            }
            out += '\\';
            component.Empty();
        } else {
            component += *p;
        }
    }
    // The last element is copied unshortened, so a file name with blanks keeps them and the caller
    // may still need quotes.
    out += component;
    return out;
}

void SetProgramDirCurrent() {
    CString dir;
    GetProgramDir(dir);
    if (dir.GetLength() > 1)
        dir = dir.Left(dir.GetLength() - 1);
    SetCurrentDirectory(dir);
}

void ShortenPath(CString& path) {
    std::vector<char> buffer(static_cast<size_t>(path.GetLength()) + MAX_PATH);
    const DWORD n = GetShortPathName(path, buffer.data(), static_cast<DWORD>(buffer.size()));
    // 0 means failure and a larger number means the buffer was too small; in both cases the long
    // path stays, though it is still put in capitals.
    if (n > 0 && n < buffer.size())
        path = CString(buffer.data(), static_cast<int>(n));
    path.MakeUpper();
}

BOOL FindFirstMatch(LPCTSTR pattern, CString& out) {
    FileSearch& search = TheSearch();
    search.Close();
    out.Empty();
    if (!pattern)
        return FALSE;
    const CString text(pattern);
    // Without a backslash ReverseFind gives -1, so the directory is empty and matches are bare
    // names.
    search.directory = text.Left(text.ReverseFind('\\') + 1);
    _finddata_t found{};
    search.handle = _findfirst(pattern, &found);
    if (search.handle == -1)
        return FALSE;
    out = search.directory + found.name;
    return TRUE;
}

BOOL FindNextMatch(CString& out) {
    FileSearch& search = TheSearch();
    out.Empty();
    if (search.handle == -1)
        return FALSE;
    _finddata_t found{};
    if (_findnext(search.handle, &found) != 0) {
        // Closing at the end makes later calls return FALSE until FindFirstMatch starts a new
        // search.
        search.Close();
        return FALSE;
    }
    out = search.directory + found.name;
    return TRUE;
}

UINT RunProgram(LPCTSTR command, UINT show) {
    if (!command)
        return WinExec(nullptr, show);
    CString program, rest;
    SplitCommand(command, program, rest);
    CString run = MakeShortPath(program, 1, 1, 1);
    // The short form helps only where the file system answers to it.
    if (!IsFile(run))
        run = program;
    // Without quotes WinExec could take the part before the first blank as the program. The
    // arguments in rest bring their own leading blank.
    if (run.Find(' ') >= 0)
        run = '"' + run + '"';
    return WinExec(run + rest, show);
}

DWORD GetFileProductVersion(LPCTSTR path) {
    if (!path)
        return 0;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(path, &handle);
    if (size == 0)
        return 0;
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfo(path, handle, size, data.data()))
        return 0;
    LPVOID block = nullptr;
    UINT length = 0;
    if (!VerQueryValue(data.data(), "\\", &block, &length) || !block ||
        length < sizeof(VS_FIXEDFILEINFO))
        return 0;
    // The high word is the major and the low word the minor number: 4.10 is 0x0004000A. block
    // points into data, so the value is read before the buffer goes away.
    return static_cast<const VS_FIXEDFILEINFO*>(block)->dwProductVersionMS;
}

BOOL GetOpenCommand(CString& out, LPCTSTR fileType) {
    // Emptied before fileType is read, so fileType must not point into the same string.
    out.Empty();
    if (!fileType || !*fileType)
        return FALSE;
    CString command;
    if (!ReadClassValue(CString(fileType) + "\\shell\\open\\command", command))
        return FALSE;
    if (command.GetLength() > 0 && command[0] == '"') {
        // Blanks replace the quotes so that the cuts below see a plain command: "C:\My App\a.exe"
        // "%1" loses its argument at the second quoted part, and TrimRight removes the blank left
        // behind.
        command.SetAt(0, ' ');
        const int close = command.Find('"');
        if (close >= 0)
            command.SetAt(close, ' ');
        command.Trim();
    }
    CutBefore(command, " \"");
    CutBefore(command, " %");
    CutBefore(command, " /");
    CutBefore(command, " -");
    // A program name followed by its arguments' blanks is still that name.
    command.TrimRight();
    ShortenPath(command);
    if (command.IsEmpty() || !FileExists(command))
        return FALSE;
    out = command;
    return TRUE;
}

BOOL FindProgramForExtension(CString& out, LPCTSTR extension) {
    out.Empty();
    if (!extension || !*extension)
        return FALSE;
    CString ext(extension);
    if (ext[0] != '.')
        ext = '.' + ext;
    ext.MakeUpper();
    CString fileType;
    // GetOpenCommand succeeds only for a program that exists, so a stale registry entry falls
    // through to WIN.INI.
    if (ReadClassValue(ext, fileType) && !fileType.IsEmpty() && GetOpenCommand(out, fileType))
        return TRUE;

    char entry[MAX_PATH];
    GetProfileString("Extensions", ext.Mid(1), "", entry, sizeof entry);
    CString program(entry);
    // Entries have the form "notepad.exe ^.txt", where the caret stands for the file name; only
    // the program is kept.
    CutBefore(program, " ^.");
    if (program.IsEmpty())
        return FALSE;
    // A program given without a directory is looked for in the Windows directory only.
    if (program.Find('\\') < 0) {
        char windows[MAX_PATH];
        const UINT n = GetWindowsDirectory(windows, sizeof windows);
        if (n == 0 || n >= sizeof windows)
            return FALSE;
        CString dir(windows);
        if (dir[dir.GetLength() - 1] != '\\')
            dir += '\\';
        program = dir + program;
    }
    ShortenPath(program);
    if (!FileExists(program))
        return FALSE;
    out = program;
    return TRUE;
}
