/*
 * Reads a command line from the registry and runs it, returning FALSE when the key, the value or
 * its text is absent or the start fails.
 */
#include "app/core/SiblingProduct.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Process.h"
#include "platform/core/Registry.h"
#include "platform/window/WinUser.h"

BOOL LaunchSiblingProduct(LPCTSTR productName) {
    CString subKey;
    subKey.Format("SOFTWARE\\Tarvick Technology\\%s\\2.0", productName ? productName : "");
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    DWORD type = 0, size = 0;
    std::string command;
    // The first query passes no buffer and only learns the size; the second fills a buffer of that
    // size.
    if (RegQueryValueEx(key, "EXE", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        std::vector<BYTE> text(size);
        if (RegQueryValueEx(key, "EXE", nullptr, &type, text.data(), &size) == ERROR_SUCCESS) {
            // The stored text ends at its NUL or at the size read, whichever
            // comes first.
            const size_t length = std::min<size_t>(size, text.size());
            command.assign(reinterpret_cast<const char*>(text.data()), length);
            // Reassigning from c_str() cuts the string at its first NUL, so a value holding just a
            // NUL counts as empty below.
            command = command.c_str();
        }
    }
    RegCloseKey(key);
    if (command.empty())
        return FALSE;
    // WinExec reports success with a value above 31; this test asks for more than 32.
    return WinExec(command.c_str(), SW_SHOWNORMAL) > 32;
}
