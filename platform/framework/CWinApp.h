// The application object: one per program, made statically before the
// program's entry runs.  AfxWinMain drives it: InitApplication, then
// InitInstance (FALSE from either ends the program, with ExitInstance when
// InitInstance failed), then Run, the message loop with idle processing,
// until WM_QUIT; Run returns ExitInstance's result.
//
// It owns the document templates, the recent-file list, the printer
// selection held for the process and the profile (an INI file named after
// the program in the Windows directory).  Commands nobody else took end
// here: File New/Open, the recent files, Print Setup and Exit.
//
// Unattended runs: with "--script FILE" the script's commands are fed to
// the program whenever its message loop has nothing to do, and every
// message box shown meanwhile is written to standard error with its text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CCommandLineInfo.h"
#include "platform/framework/Forward.h"
#include "platform/gdi/Forward.h"
#include "platform/gdi/PrinterSelection.h"
#include "platform/window/WinUser.h"

class CRecentFileList;

namespace platform {
class ScriptRunner;
class ScriptHost;
} // namespace platform

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // --- start, loop, end ---
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Messages of the modal loops of menus and dialogs (code MSGF_*); TRUE
    // when the message was handled.
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    virtual int ExitInstance();
    // One message from the queue: pre-translated, translated, dispatched.
    // FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Messages that do not restart idle processing (mouse moves to the same
    // place, the caret's blink, the idle update itself).
    virtual BOOL IsIdleMessage(MSG* pMsg);

    // --- documents ---
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templates; }
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Asks each document to save its changes; FALSE when the user cancels.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // The file name prompt of Open and Save As: the file dialog, or the
    // prompt set with SetFilePrompt.  TRUE with the chosen path in fileName.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                  BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    using FilePrompt = BOOL (*)(CString& fileName, const CString& title, DWORD flags, BOOL bOpen,
                                const CString& filter, const CString& defExt);
    static void SetFilePrompt(FilePrompt prompt);

    // --- command line and shell ---
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    // The arguments the program got (UTF-8, as the desktop gives them),
    // without the framework's own options.
    void SetArguments(const std::vector<std::string>& args);

    // --- profile ---
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // --- printer ---
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    void UpdatePrinterSelection(BOOL bForceDefaults);
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
    BOOL CreatePrinterDC(CDC& dc);
    // The print (or, with PD_PRINTSETUP, print set-up) dialog; TRUE when
    // the user confirmed.  The printer chosen becomes the program's from
    // then on.  SetPrintPrompt puts another prompt in the dialog's place.
    virtual BOOL DoPrintDialog(PRINTDLG* pPD);
    // The prompt may put new DEVNAMES/DEVMODE blocks into pPD; the old
    // ones are then freed here.
    using PrintPrompt = BOOL (*)(PRINTDLG* pPD);
    static void SetPrintPrompt(PrintPrompt prompt);

    // --- messages, help, cursor ---
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Help goes through the main frame's WinHelp (which may map the ids);
    // without a frame it is called directly.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001 /* HELP_CONTEXT */);
    // The help system itself: the program's help file at a topic.
    void CallHelp(DWORD_PTR dwData, UINT nCmd);
    // +1 shows the wait cursor, -1 takes one back, 0 shows it again.
    virtual void DoWaitCursor(int nCode);
    void HideApplication();

    // --- commands (bind them in the program's map where wanted) ---
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnHelp();
    void OnHelpIndex();
    void OnHelpFinder();
    void OnHelpUsing();

    // --- scripted runs ---
    // Feeds the script to the program from its idle moments (see above).
    void StartScript(std::unique_ptr<platform::ScriptRunner> runner,
                     std::unique_ptr<platform::ScriptHost> host);
    BOOL IsScripted() const { return m_bScripted; }
    BOOL ScriptFailed() const;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    // The command line as the program's own code reads it.
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 1; // SW_SHOWNORMAL
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    // The last WM_QUIT's code.
    int m_nExitCode = 0;
    // The last help call (topic and command), for checks in headless runs.
    DWORD_PTR m_dwLastHelpData = 0;
    UINT m_nLastHelpCommand = 0;

protected:
    DECLARE_MESSAGE_MAP()

    std::vector<CDocTemplate*> m_templates;
    platform::PrinterSelection m_printer;
    std::vector<std::string> m_args;
    CString m_strAppName, m_strExeName, m_strProfileName, m_strHelpPath, m_strCmdLine;
    std::vector<char> m_cmdLineBuffer;
    POINT m_ptLastMouse{-1, -1};
    UINT m_nLastMouseMessage = 0;
    BOOL m_bScripted = FALSE;
    // Headless, nobody sees a message box: its text goes to standard error.
    BOOL m_bHeadless = FALSE;
    std::unique_ptr<platform::ScriptHost> m_scriptHost;
    std::unique_ptr<platform::ScriptRunner> m_script;
    HHOOK m_hMsgFilter = nullptr;

    friend int AfxWinMain(CWinApp* pApp, int argc, char** argv);
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// The program's entry: sets the application up from the arguments (the
// framework's options "--headless" and "--script FILE" are taken out),
// runs it and returns the exit code.  Uses the one application object.
int AfxWinMain(int argc, char** argv);
int AfxWinMain(CWinApp* pApp, int argc, char** argv);
