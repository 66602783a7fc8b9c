// What the program was asked to do on its command line, as the framework
// reads it: a document to open or print, flags ("/p", "/pt", "/dde",
// "/Unregister"), and the options every program of the framework takes
// for unattended runs: "--headless" (no display: the virtual screen lives
// in memory) and "--script FILE" (run the script once the program is up,
// then end).
//
// ParseCommandLine (CWinApp) hands each argument to ParseParam: a flag has
// its leading '/' or '-' removed and bFlag set.  The shell command follows
// from what was seen: a file name alone opens it, "/p" prints it, "/pt"
// prints it to the printer, driver and port named by the next three
// arguments, nothing at all asks for a new document.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CCommandLineInfo : public CObject {
public:
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand = FileNew;

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);
    // Hands each argument to ParseParam, as ParseCommandLine does: one
    // beginning with '-', or with '/' unless it is a host path (a file in
    // a folder that exists), is a flag without that character.
    void ParseArguments(const std::vector<std::string>& args);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

    // The unattended-run options.
    BOOL m_bHeadless = FALSE;
    CString m_strScript;

protected:
    void ParseParamFlag(LPCTSTR pszParam);
    void ParseParamNotFlag(LPCTSTR pszParam);
    void ParseLast(BOOL bLast);

private:
    // How many of the following plain arguments belong to "/pt".
    int m_nPrintToArgs = 0;
};

namespace platform {

// Splits the arguments a program received into the framework's own options
// and the rest.  `raw` gets the rest as one command line (arguments joined
// by blanks, quoted where they hold blanks), which is what the program's
// own code reads.  Throws std::invalid_argument for "--script" without a
// file.
struct FrameworkArguments {
    bool headless = false;
    std::string script;
    std::vector<std::string> rest;
    std::string raw;
    static FrameworkArguments Split(const std::vector<std::string>& args);
};

} // namespace platform
