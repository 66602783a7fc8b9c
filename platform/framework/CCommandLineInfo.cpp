/*
 * Turns program arguments into a shell command, a document name and start-up flags, and separates
 * out the framework's own options. ParseArguments decides which arguments are flags and passes
 * them one by one through the virtual ParseParam, which fills the members. The last argument
 * triggers ParseLast, which settles what depends on the whole line. Split works apart from that
 * class, on a plain list of strings.
 */
#include "platform/framework/CCommandLineInfo.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/PathResolver.h"

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

namespace {

// "/p" and "/TODOLIST/4/2" are flags, "/home/me/biz.qor" is a file: a host
// path names a file in a folder that exists.  The argument is already in
// the program's code page, so its folder is looked up by its native name.
bool IsHostPath(const std::string& a) {
    size_t cut = a.rfind('/');
    if (cut == 0 || cut == std::string::npos)
        return false;
    // With an error code, a failed lookup gives false instead of throwing, and the argument stays
    // a flag.
    std::error_code ec;
    return std::filesystem::is_directory(PathResolver::ToNative(a.substr(0, cut).c_str()), ec);
}

} // namespace

void CCommandLineInfo::ParseArguments(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const BOOL bFlag = !a.empty() && (a[0] == '-' || (a[0] == '/' && !IsHostPath(a)));
        const BOOL bLast = i + 1 == args.size();
        ParseParam(bFlag ? a.c_str() + 1 : a.c_str(), bFlag, bLast);
    }
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam) {
    CString flag(pszParam);
    if (flag.CompareNoCase("pt") == 0) {
        m_nShellCommand = FilePrintTo;
        m_nPrintToArgs = 0;
    } else if (flag.CompareNoCase("p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (flag.CompareNoCase("dde") == 0) {
        m_bShowSplash = FALSE;
        m_nShellCommand = FileDDE;
    } else if (flag.CompareNoCase("Unregister") == 0 || flag.CompareNoCase("Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (flag.CompareNoCase("Embedding") == 0) {
        m_bShowSplash = FALSE;
        m_bRunEmbedded = TRUE;
    } else if (flag.CompareNoCase("Automation") == 0) {
        m_bShowSplash = FALSE;
        m_bRunAutomated = TRUE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam) {
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        return;
    }
    // Without "/pt", plain arguments after the first are dropped.
    if (m_nShellCommand != FilePrintTo)
        return;
    // After the file come the printer, its driver and its port.
    switch (m_nPrintToArgs++) {
    case 0:
        m_strPrinterName = pszParam;
        break;
    case 1:
        m_strDriverName = pszParam;
        break;
    case 2:
        m_strPortName = pszParam;
        break;
    default:
        break;
    }
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
    if (!bLast)
        return;
    // FileNew is also the starting value, so a file name turns into an open only if no flag chose
    // a command: "/p a.txt" still prints.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated && m_nShellCommand != FileDDE;
}

namespace platform {

FrameworkArguments FrameworkArguments::Split(const std::vector<std::string>& args) {
    FrameworkArguments out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--script") {
            if (i + 1 >= args.size())
                throw std::invalid_argument("--script needs the name of a script file");
            // The name is taken whatever it looks like: "--script --headless" makes "--headless"
            // the script and leaves headless false.
            out.script = args[++i];
        } else {
            out.rest.push_back(a);
        }
    }
    for (const std::string& a : out.rest) {
        if (!out.raw.empty())
            out.raw += ' ';
        // An empty argument is quoted too, or it would vanish from the joined line: "/p", "my
        // file" and an empty one become /p "my file" "".
        if (a.empty() || a.find_first_of(" \t") != std::string::npos)
            out.raw += '"' + a + '"';
        else
            out.raw += a;
    }
    return out;
}

} // namespace platform
