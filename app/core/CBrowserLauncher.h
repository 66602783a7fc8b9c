// Opens an internet address in the user's web browser: the browser stored in
// the profile, the shell's handler for web addresses, a few well-known
// install places, and at last the user's own choice in CSelectBrowserDlg.
#pragma once

#include "platform/core/CString.h"

class CBrowserLauncher {
public:
    explicit CBrowserLauncher(LPCTSTR address) : m_address(address ? address : "") {}

    // TRUE when a browser (or the program standing for it) was started.  An
    // address that is not a web or mail address starts nothing.
    BOOL Launch();
    BOOL RunBrowser(LPCTSTR program, LPCTSTR address);
    BOOL RunInternetObjectCommand();
    BOOL RunDefaultHandler();

private:
    CString m_address;
};

// The browser's profile values, section "BROWSER".
CString GetBrowserProfile(LPCTSTR entry);
void WriteBrowserProfile(LPCTSTR entry, LPCTSTR value);

// Whether a program path names an existing file (the test of `_stat`).
BOOL ProgramFileExists(LPCTSTR path);

// Starts `program` with the command line `commandLine` (its first word the
// program in any form), restored, without waiting.  FALSE when it did not
// start.
BOOL StartBrowserProcess(LPCTSTR program, const CString& commandLine);

// Every part of the program opens addresses through here.
BOOL OpenInternetPage(LPCTSTR address);
