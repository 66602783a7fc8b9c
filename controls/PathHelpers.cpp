/*
 * Edits paths as plain text, cutting or rebuilding them at their backslashes. Apart from
 * GetProgramDir, which asks the system for the program's own path, nothing here looks at the disk,
 * so the short names are composed from the given numbers and not looked up.
 */
#include "controls/PathHelpers.h"

#include <vector>

#include "platform/Library.h"

void GetProgramDir(CString& out) {
    out.Empty();
    // Grown until the whole path fits: a cut path would name another folder.
    std::vector<char> buffer(MAX_PATH);
    DWORD length = 0;
    for (;;) {
        // A cut path returns the full buffer size, so only a smaller length is complete; a failure
        // returns 0, which ends the loop and leaves `out` empty.
        length = GetModuleFileName(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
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
    // When the only backslash is the root's it is kept: "C:\WINDOWS" becomes "C:\", while "C:\A\B"
    // becomes "C:\A".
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
    // The length is taken after the blanks are gone: "My Docs" with number 1 gives "MyDocs~1",
    // although "MyDocs" alone would fit.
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
            // The first backslash ends the root and each later one ends a directory: "C:\Program
            // Files\App\x.exe" with k1 = 1 becomes "C:\Progra~1\App\x.exe". App stays as it is but
            // still uses up k2's place.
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
    out += component;
    return out;
}
