/*
 * Writes the default values under HKEY_CLASSES_ROOT that tie a document type to the program's
 * command lines. The type's own keys are written first, and the extension is pointed at them last,
 * after a look at who owns it.
 */
#include "platform/core/ShellFileTypes.h"

#include <cstring>

#include "platform/core/Registry.h"

namespace platform {
namespace {

bool SetDefault(const CString& subKey, const CString& text) {
    // The size passed counts the terminating NUL, hence the extra one.
    return RegSetValue(HKEY_CLASSES_ROOT, subKey, REG_SZ, text,
                       static_cast<DWORD>(text.GetLength() + 1)) == ERROR_SUCCESS;
}

CString ReadDefault(const CString& subKey) {
    char buf[260] = "";
    LONG size = sizeof buf;
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey, buf, &size) != ERROR_SUCCESS)
        return CString();
    return CString(buf);
}

} // namespace

BOOL RegisterShellFileType(const ShellFileType& type, const CString& program, BOOL bPrintVerbs,
                           int iconIndex) {
    if (type.fileTypeId.IsEmpty())
        return TRUE;
    const CString& id = type.fileTypeId;
    // Quoted, so a program folder with blanks still splits as one argument.
    const CString quoted = "\"" + program + "\"";
    bool ok = SetDefault(id, type.fileTypeName.IsEmpty() ? id : type.fileTypeName);

    CString icon;
    icon.Format("%s,%d", static_cast<LPCTSTR>(program), iconIndex);
    // The write stands left of the &&, so it still runs after an earlier failure, while ok
    // remembers that failure.
    ok = SetDefault(id + "\\DefaultIcon", icon) && ok;
    ok = SetDefault(id + "\\shell\\open\\command", quoted + " \"%1\"") && ok;
    if (bPrintVerbs) {
        ok = SetDefault(id + "\\shell\\print\\command", quoted + " /p \"%1\"") && ok;
        ok = SetDefault(id + "\\shell\\printto\\command",
                        quoted + " /pt \"%1\" \"%2\" \"%3\" \"%4\"") &&
             ok;
    }

    const CString& ext = type.filterExt;
    if (ext.GetLength() > 1 && ext[0] == '.') {
        CString owner = ReadDefault(ext);
        // An extension owned by another type is skipped without clearing ok, so the result can
        // still be TRUE.
        if (owner.IsEmpty() || owner.CompareNoCase(id) == 0)
            ok = SetDefault(ext, id) && ok;
    }
    return ok ? TRUE : FALSE;
}

} // namespace platform
