/*
 * Tries one way of opening an address after another and stops at the first that starts something.
 * Launch checks the address once, before the first attempt, and the Run methods rely on that
 * check. RunBrowser starts a program by its path, while RunDefaultHandler leaves the choice to the
 * shell; both note a success under LastBrowserRun in the profile.
 */
#include "app/core/CBrowserLauncher.h"

#include <vector>

#include "app/core/BrowserAddress.h"
#include "app/core/CSelectBrowserDlg.h"
#include "controls/util/PathHelpers.h"
#include "platform/core/CrtFile.h"
#include "platform/core/Process.h"
#include "platform/core/Registry.h"
#include "platform/framework/CWinApp.h"

namespace {

// A browser's command line holds at most this many characters.
constexpr int kMaxCommandLine = 999;
// Registry values are read into buffers of this size.
constexpr LONG kRegistryValue = 260;

// A missing key, a failed read and an empty value all come back as an empty string, so callers
// test only the text.
CString ReadDefaultValue(HKEY root, LPCTSTR subKey) {
    char buffer[kRegistryValue] = "";
    HKEY key = nullptr;
    if (RegOpenKey(root, subKey, &key) != ERROR_SUCCESS)
        return CString();
    LONG size = kRegistryValue;
    if (RegQueryValue(key, nullptr, buffer, &size) != ERROR_SUCCESS)
        buffer[0] = '\0';
    // Text stored in the registry need not end in a zero, so the last byte is forced before the
    // buffer becomes a CString.
    buffer[kRegistryValue - 1] = '\0';
    RegCloseKey(key);
    return CString(buffer);
}

} // namespace

CString GetBrowserProfile(LPCTSTR entry) {
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString("BROWSER", entry, "") : CString();
}

void WriteBrowserProfile(LPCTSTR entry, LPCTSTR value) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString("BROWSER", entry, value);
}

BOOL ProgramFileExists(LPCTSTR path) {
    struct _stat st;
    return path && *path && _stat(path, &st) == 0;
}

BOOL StartBrowserProcess(LPCTSTR program, const CString& commandLine) {
    STARTUPINFO startup;
    GetStartupInfo(&startup);
    startup.wShowWindow = SW_RESTORE;
    PROCESS_INFORMATION process = {};
    const char* text = commandLine;
    // CreateProcess wants a command line it may write to, so it gets its own copy; the + 1 takes
    // the terminator along.
    std::vector<char> line(text, text + commandLine.GetLength() + 1);
    if (!CreateProcess(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process))
        return FALSE;
    // The browser lives on its own; nothing here waits for it.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return TRUE;
}

BOOL CBrowserLauncher::Launch() {
    if (!IsOpenableAddress(m_address))
        return FALSE;
    // With no stored path the file test in RunBrowser fails, and the next way is tried.
    if (RunBrowser(GetBrowserProfile("BrowserPath"), m_address))
        return TRUE;
    if (RunInternetObjectCommand())
        return TRUE;
    if (RunDefaultHandler())
        return TRUE;
    static const char* const kKnownBrowsers[] = {
        "C:\\Program Files\\Microsoft Internet\\iexplore.exe",
        "C:\\Program Files\\Plus!\\Microsoft Internet\\iexplore.exe",
        "C:\\Program Files\\Netscape\\Navigator\\Program\\Netscape.exe",
        "C:\\Netscape\\Webwrap.exe",
        "C:\\Netscape\\Netscape.exe",
    };
    for (const char* program : kKnownBrowsers)
        if (RunBrowser(program, m_address))
            return TRUE;
    CSelectBrowserDlg dlg;
    dlg.m_address = m_address;
    dlg.m_bConfirmed = FALSE;
    dlg.DoModal();
    return dlg.m_bLaunched;
}

BOOL CBrowserLauncher::RunBrowser(LPCTSTR program, LPCTSTR address) {
    if (!ProgramFileExists(program))
        return FALSE;
    // The full path goes to CreateProcess as the program; the shortened form serves only as the
    // first word of the command line.
    CString commandLine = MakeShortPath(program, 1, 1, 1);
    commandLine += " ";
    commandLine += address ? address : "";
    // A shortened path of 60 characters, the space and an address of 900 make 961 and pass; a
    // total of 1000 refuses before anything starts.
    if (commandLine.GetLength() > kMaxCommandLine)
        return FALSE;
    if (!StartBrowserProcess(program, commandLine))
        return FALSE;
    WriteBrowserProfile("LastBrowserRun", program);
    return TRUE;
}

BOOL CBrowserLauncher::RunInternetObjectCommand() {
    CString internetObject = ReadDefaultValue(
        HKEY_CLASSES_ROOT, "CLSID\\{FBF23B42-E3F0-101B-8488-00AA003E56F8}\\Shell\\Open\\Command");
    CString http =
        ReadDefaultValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\http\\Shell\\Open\\Command");
    // Find distinguishes case, so both commands are raised to upper case before the search.
    internetObject.MakeUpper();
    http.MakeUpper();
    if (internetObject.Find("ICWCONN1.EXE") < 0 || http.Find("IEXPLORE.EXE") < 0)
        return FALSE;
    // The connection wizard stands for the browser; the page itself waits.
    return RunBrowser(internetObject, "");
}

BOOL CBrowserLauncher::RunDefaultHandler() {
    HINSTANCE result = ShellExecute(nullptr, nullptr, m_address, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; lower values are error codes.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        return FALSE;
    // The shell does not tell which program it used, so a fixed word is stored in place of a path.
    WriteBrowserProfile("LastBrowserRun", "DefaultBrowser");
    return TRUE;
}

BOOL OpenInternetPage(LPCTSTR address) {
    CBrowserLauncher launcher(address);
    return launcher.Launch();
}
