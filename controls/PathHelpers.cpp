#include "controls/PathHelpers.h"

void StripLastPathElement(CString& path) {
    const int last = path.ReverseFind('\\');
    if (last < 0)
        return;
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
