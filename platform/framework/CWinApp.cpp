/*
 * Takes a program from its command line to its exit code. AfxWinMain opens the display, links
 * running copies and loads any script, then calls InitApplication, InitInstance and Run on the one
 * CWinApp, which registered itself when constructed. Run alternates idle work with PumpMessage,
 * which offers a message to PreTranslateMessage before dispatching it. Documents open through the
 * templates the application owns, and printer calls go to its printer object. InitApplication must
 * come before settings or help are used, because it fills in the names they rely on.
 */
#include "platform/framework/CWinApp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/core/CFile.h"
#include "platform/core/CFileStatus.h"
#include "platform/core/Clock.h"
#include "platform/core/Cp1252.h"
#include "platform/core/DesktopFileType.h"
#include "platform/core/FileApi.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Profile.h"
#include "platform/core/ShellFileTypes.h"
#include "platform/core/StartupTiming.h"
#include "platform/core/SystemPaths.h"
#include "platform/display/InteractiveDisplay.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/AfxStrings.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPrintDialog.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/internal/DesktopScriptHost.h"
#include "platform/framework/internal/ScriptRunner.h"
#include "platform/window/Desktop.h"
#include "platform/window/InstanceLink.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// The one application object of the process.
CWinApp* g_app = nullptr;
// A function set here answers in place of the file dialog, and the one below in place of the print
// dialog; null means the dialog is shown.
CWinApp::FilePrompt g_filePrompt = nullptr;
CWinApp::PrintPrompt g_printPrompt = nullptr;

// A plain function, as AfxSetPumpMessage takes one, leading to the application's virtual
// PumpMessage. Without an application it returns FALSE, as at the end of the program.
BOOL AppPump() {
    return g_app ? g_app->PumpMessage() : FALSE;
}

// Returning 1 tells the menu or dialog loop that the message is dealt with. Negative codes go
// straight to the next hook, as the Windows hook rules demand.
LRESULT MsgFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<LPMSG>(lParam);
    if (g_app && code >= 0 && msg && g_app->ProcessMessageFilter(code, msg))
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Accepts either kind of slash: "/opt/tool/app.bin" gives "app.bin". A path without a slash comes
// back whole, and one ending in a slash gives an empty name.
std::string NameOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    return name;
}

} // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName() {
    return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : "";
}

// Works before the application object exists and after it is gone: the box then belongs to the
// active window and takes its title from the message box settings.
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
    if (g_app)
        return g_app->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(::GetActiveWindow(), lpszText, platform::MessageBoxes::AppTitle().c_str(),
                        platform::MessageBoxes::WithFrameworkIcon(nType));
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text = AfxLoadFrameworkString(nIDPrompt);
    // -1 means the caller gave no help id, so the prompt's own id serves as one.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}

// Registers the object as the application of the process, so it has to be constructed before
// AfxWinMain runs. A later CWinApp would take its place.
CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName)
        m_strAppName = lpszAppName;
    g_app = this;
}

// Templates passed to AddDocTemplate belong to the application from then on: they must come from
// new and must not be deleted elsewhere.
CWinApp::~CWinApp() {
    for (CDocTemplate* t : m_templates)
        delete t;
    delete m_pRecentFileList;
    if (m_hMsgFilter)
        UnhookWindowsHookEx(m_hMsgFilter);
    // Only the registered object clears the global and the pump, so destroying another one leaves
    // the current application working.
    if (g_app == this) {
        g_app = nullptr;
        AfxSetPumpMessage(nullptr);
    }
}

namespace {

// A program may make its own folder current while it starts, so a file named
// relative to where the user started it is pinned to that folder first.
std::string PinnedToStartFolder(const std::string& a) {
    // Options, rooted paths and drive paths such as "C:a.txt" pass through unchanged. So does a
    // name that matches no existing file, since it may not be a file name at all.
    const bool flagOrRooted = a.empty() || a[0] == '-' || a[0] == '/' || a[0] == '\\';
    const bool drive = a.size() >= 2 && a[1] == ':';
    std::error_code ec;
    if (flagOrRooted || drive || !std::filesystem::exists(a, ec))
        return a;
    // Started in /home/u, "./a.txt" becomes "/home/u/a.txt". The error code form is used so that a
    // failure hands back the argument as given instead of throwing.
    const std::filesystem::path full = std::filesystem::absolute(a, ec);
    return ec ? a : full.lexically_normal().string();
}

} // namespace

void CWinApp::SetArguments(const std::vector<std::string>& args) {
    m_args.clear();
    // The desktop hands over UTF-8; the program's strings are Windows-1252.
    for (const std::string& a : args)
        m_args.push_back(cp1252::FromUtf8(PinnedToStartFolder(a)));
    std::string raw = platform::FrameworkArguments::Split(m_args).raw;
    m_strCmdLine = raw.c_str();
    // m_lpCmdLine must point at writable, zero-terminated text, so the characters are copied and
    // the zero added by hand. The pointer holds only until the next call, which refills the
    // buffer.
    m_cmdLineBuffer.assign(raw.begin(), raw.end());
    m_cmdLineBuffer.push_back('\0');
    m_lpCmdLine = m_cmdLineBuffer.data();
}

// Fills in just the names the program has not set for itself, then installs the message pump and
// the help hook. The executable's name comes first because the application, profile and help names
// fall back on it.
BOOL CWinApp::InitApplication() {
    // Names the program's files and settings after the executable.
    if (m_strExeName.IsEmpty()) {
        std::string exe = NameOf(platform::ProgramPath());
        // Cuts at the last dot: "tool.bin" gives "tool", and from that "tool.INI" for the profile
        // and "tool.HLP" for help. A name without a dot is used whole.
        size_t dot = exe.rfind('.');
        m_strExeName = (dot == std::string::npos ? exe : exe.substr(0, dot)).c_str();
    }
    // The m_psz pointers refer to text held in the CString members, so changing one of those
    // strings later leaves its pointer out of date.
    m_pszExeName = m_strExeName;
    if (m_strAppName.IsEmpty())
        m_strAppName = m_strExeName;
    m_pszAppName = m_strAppName;
    platform::MessageBoxes::SetAppTitle(static_cast<LPCTSTR>(m_strAppName));
    if (m_strProfileName.IsEmpty())
        m_strProfileName = m_strExeName + ".INI";
    m_pszProfileName = m_strProfileName;
    if (m_strHelpPath.IsEmpty()) {
        CString dir = PathResolver::ToWindows(platform::ProgramDirectory());
        m_strHelpPath = dir + "\\" + m_strExeName + ".HLP";
    }
    m_pszHelpFilePath = m_strHelpPath;
    // AfxWinMain has normally set the arguments by now. Otherwise this gives m_lpCmdLine a valid
    // text instead of null.
    if (!m_lpCmdLine)
        SetArguments(m_args);
    AfxSetPumpMessage(&AppPump);
    // The test keeps a second call from installing the hook twice; the destructor removes the one
    // handle kept.
    if (!m_hMsgFilter)
        m_hMsgFilter = SetWindowsHookEx(WH_MSGFILTER, &MsgFilterHook, nullptr, 0);
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

// Tells Run whether a message may have changed what menus and bars should show, and so calls for
// new idle rounds. Painting and the caret's timer do not count, or a blinking caret would keep the
// idle work going.
BOOL CWinApp::IsIdleMessage(MSG* pMsg) {
    // A mouse move to where the pointer already was changes nothing.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (pMsg->pt.x == m_ptLastMouse.x && pMsg->pt.y == m_ptLastMouse.y &&
            pMsg->message == m_nLastMouseMessage)
            return FALSE;
        m_ptLastMouse = pMsg->pt;
        m_nLastMouseMessage = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER /* caret blink */;
}

BOOL CWinApp::PumpMessage() {
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
        // GetMessage returned zero, which means WM_QUIT; its wParam is the code given to
        // PostQuitMessage, and ExitInstance hands it on.
        m_nExitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    // A message claimed here, such as an accelerator key, must not be dispatched as well, or it
    // would act twice.
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

// Idle rounds run only while the queue is empty. With OnIdle as it stands, round 0 returns TRUE
// and round 1 FALSE, so two calls are made and the loop then waits inside PumpMessage for a
// message. One that matters to the display starts the count again from 0.
int CWinApp::Run() {
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        while (bIdle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Nothing left to paint: the first frame is on the screen.
            if (platform::StartupTiming::ReportFirstFrame())
                ::PostQuitMessage(0);
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // PumpMessage keeps its MSG to itself, so the message just handled is read from the
            // window system's record.
            if (IsIdleMessage(&platform::WindowSystem::Get().current)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// Round 0 refreshes the commands and asks for one more round. An override can use the later rounds
// for less urgent work and return TRUE for as long as it has some. A hidden main window is
// skipped.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        // Menus, bars and buttons show what their commands can do now.
        if (m_pMainWnd && m_pMainWnd->m_hWnd && ::IsWindowVisible(m_pMainWnd->m_hWnd)) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
    }
    return lCount < 1;
}

// TRUE means a window used the message up, and PumpMessage then does not dispatch it.
BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    CWnd* pMain = m_pMainWnd;
    if (CWnd::WalkPreTranslateTree(pMain ? pMain->m_hWnd : nullptr, pMsg))
        return TRUE;
    // Messages for windows outside the main window (modeless pop-ups) still
    // get the main window's accelerators.
    if (pMain && pMain->m_hWnd && pMsg->hwnd != pMain->m_hWnd &&
        !::IsChild(pMain->m_hWnd, pMsg->hwnd) && pMain->PreTranslateMessage(pMsg))
        return TRUE;
    return FALSE;
}

// Reached through MsgFilterHook, for menus and dialogs that run message loops of their own.
// Anything but F1 going down is left to them.
BOOL CWinApp::ProcessMessageFilter(int code, LPMSG lpMsg) {
    if (!lpMsg || lpMsg->message != WM_KEYDOWN || lpMsg->wParam != VK_F1)
        return FALSE;
    // F1 while a menu is open: help on the item under the cursor, which
    // the frame keeps track of.
    if (code == MSGF_MENU) {
        // Posted, not sent, so the help command does not run from inside the hook.
        if (m_pMainWnd && m_pMainWnd->m_hWnd) {
            ::PostMessage(m_pMainWnd->m_hWnd, WM_COMMAND, ID_HELP, 0);
            return TRUE;
        }
        return FALSE;
    }
    // F1 in a dialog: the first window from the focus outwards that knows
    // its help context answers.
    if (code == MSGF_DIALOGBOX) {
        for (HWND h = lpMsg->hwnd; h; h = ::GetParent(h)) {
            if (::SendMessage(h, WM_COMMANDHELP, 0, 0))
                return TRUE;
            // A window without WS_CHILD is the dialog itself. GetParent would next give its owner,
            // whose help does not describe the dialog.
            if (!(::GetWindowLong(h, GWL_STYLE) & WS_CHILD))
                break;
        }
    }
    return FALSE;
}

// Writes the recent files and returns the code taken from WM_QUIT. An override that does not call
// this leaves the list unwritten here.
int CWinApp::ExitInstance() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return m_nExitCode;
}

// --- documents ---

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // Order matters: the first template added serves File New and any file that is not open yet.
    m_templates.push_back(pTemplate);
}

namespace {

// One file however the two paths name it: the same letters, or a link and
// the file it leads to.
bool SameDocumentFile(const CString& a, const CString& b) {
    // Equal paths are settled without the disk, so this works for a missing file too. Otherwise
    // the file system compares what the paths lead to, and an error counts as different files.
    const std::string nativeA = PathResolver::ToNative(a), nativeB = PathResolver::ToNative(b);
    if (nativeA == nativeB)
        return true;
    std::error_code error;
    return std::filesystem::equivalent(nativeA, nativeB, error) && !error;
}

} // namespace

// Null when there are no templates or the template opens nothing. The path is made full first, so
// that a relative name can match the path of an open document.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    if (m_templates.empty())
        return nullptr;
    CString path = PathResolver::FullPath(lpszFileName);
    // The file that is open already is brought forward as it stands:
    // reading it again would ask about the changes made since, or drop them,
    // and leave the place the user was at.
    for (CDocTemplate* t : m_templates) {
        CDocument* open = t->GetOnlyDocument();
        // A document never saved has no path yet and so cannot be the file asked for.
        if (open && !open->GetPathName().IsEmpty() && SameDocumentFile(open->GetPathName(), path)) {
            if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame && frame->m_hWnd)
                frame->ActivateFrame();
            return open;
        }
    }
    return m_templates.front()->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

// Stops at the first template that says no, so the ones after it are not asked and the caller can
// give up closing.
BOOL CWinApp::SaveAllModified() {
    for (CDocTemplate* t : m_templates)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* t : m_templates)
        t->CloseAllDocuments(bEndSession);
}

void CWinApp::SetFilePrompt(FilePrompt prompt) {
    g_filePrompt = prompt;
}

// fileName is both suggestion and answer: it fills the dialog's name box and, after OK, receives
// the chosen path. Cancelling the dialog leaves it unchanged.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                               BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    CString filter, ext;
    if (pTemplate) {
        CString name;
        // A filter is a label and a pattern, each ended by a bar, with one more bar closing the
        // list. The name "Notes" and extension ".nte" give "Notes|*.nte|", and the entry for all
        // files follows.
        if (pTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
            pTemplate->GetDocString(name, CDocTemplate::filterName))
            filter = name + "|*" + ext + "|";
    }
    filter += AfxLoadFrameworkString(AFX_IDS_ALLFILTER) + "|*.*||";
    CString title = AfxLoadFrameworkString(nIDSTitle);
    // The dialog takes the default extension without its dot: ".nte" becomes "nte".
    CString defExt = ext.IsEmpty() ? CString() : ext.Mid(1);
    if (g_filePrompt)
        return g_filePrompt(fileName, title, lFlags, bOpenFileDialog, filter, defExt);
    CFileDialog dlg(bOpenFileDialog, defExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(defExt),
                    fileName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(fileName),
                    lFlags | OFN_HIDEREADONLY, filter, m_pMainWnd);
    // The structure stores only the pointer, so title has to live until DoModal returns. The same
    // holds for folder, which is why it is declared outside the block that fills it.
    dlg.m_ofn.lpstrTitle = title;
    // A name without a folder starts where the open document lies, the
    // user's documents when there is none (the dialog's own default).
    CString folder;
    if (fileName.FindOneOf("\\/:") < 0) {
        auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
        const CString path = doc ? doc->GetPathName() : CString();
        const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
        // "C:\docs\a.txt" gives "C:\docs". With no slash the position is -1, and with a single
        // leading one it is 0; both leave the dialog its default folder.
        if (slash > 0) {
            folder = path.Left(slash);
            dlg.m_ofn.lpstrInitialDir = folder;
        }
    }
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

void CWinApp::OnFileNew() {
    if (m_templates.empty())
        return;
    m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString path;
    if (!DoPromptFileName(path, AFX_IDS_OPENFILE, 0x00001000 /* OFN_FILEMUSTEXIST */, TRUE,
                          m_templates.empty() ? nullptr : m_templates.front()))
        return;
    OpenDocumentFile(path);
}

// FALSE means the id names no entry, and the command stays unhandled. The first id is index 0, so
// the third menu entry has index 2.
BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return FALSE;
    int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize())
        return FALSE;
    // Taken as a copy, because opening a document can reorder the list and the index may then name
    // another file.
    CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty())
        return FALSE;
    // A file that is gone leaves the list.  One that is still there keeps
    // its entry: the open also ends when the user cancels the question
    // about unsaved changes.  Saving first may have moved the entries on.
    CFileStatus status;
    if (OpenDocumentFile(path) != nullptr || CFile::GetStatus(path, status))
        return TRUE;
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
        // Searched by path, ignoring case, since the old index can no longer be relied on.
        if ((*m_pRecentFileList)[i].CompareNoCase(path) == 0) {
            m_pRecentFileList->Remove(i);
            break;
        }
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

// Closing the main window, instead of quitting outright, lets it ask about unsaved changes and
// stay open if the user cancels.
void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
}

void CWinApp::OnHelpIndex() {
    WinHelp(0, HELP_INDEX);
}

void CWinApp::OnHelpFinder() {
    WinHelp(0, HELP_FINDER);
}

void CWinApp::OnHelpUsing() {
    WinHelp(0, HELP_HELPONHELP);
}

// --- command line and shell ---

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    rCmdInfo.ParseArguments(m_args);
}

// TRUE lets the program go on starting with a document and a main window; FALSE tells the caller
// to stop.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so a main window is taken as the sign that it worked.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Prints the document and ends the program.
        m_nCmdShow = SW_HIDE;
        // Both messages are sent, not posted: the print run has ended before WM_CLOSE arrives.
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd) {
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
            m_pMainWnd->SendMessage(WM_CLOSE);
        }
        return FALSE;
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
        return FALSE;
    }
    return FALSE;
}

namespace {

// What the desktop is told of a document type: the application names the
// entry, the package and the icon, and the type's extension its files.
platform::DesktopFileType DesktopFileTypeOf(LPCTSTR appName, const platform::ShellFileType& shell) {
    platform::DesktopFileType type;
    type.appName = appName ? appName : "";
    type.appId = platform::DesktopAppId(type.appName);
    type.mimeType = "application/x-" + type.appId;
    // A type without a readable name is shown under its id.
    type.typeName = shell.fileTypeName.IsEmpty() ? shell.fileTypeId : shell.fileTypeName;
    type.extension = shell.filterExt;
    // tolower is undefined for negative values, and a char above 127 can be negative, hence the
    // cast to unsigned char.
    for (char& c : type.extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The program's icon lies beside it where the build or the
    // installation put it.
    const std::string icon = platform::ProgramDirectory() + "/" + type.appId + ".png";
    std::error_code error;
    // Without an icon file the plain id is given, which a desktop can look up as an icon name.
    type.icon = std::filesystem::is_regular_file(icon, error) ? icon : type.appId;
    return type;
}

} // namespace

void CWinApp::EnableShellOpen() {}

// Registers each template's type with the program's path in Windows form. The desktop gets the
// native path instead, and for one type at most.
void CWinApp::RegisterShellFileTypes(BOOL bCompat) {
    CString program = PathResolver::ToWindows(platform::ProgramPath());
    bool desktopDone = false;
    for (CDocTemplate* t : m_templates) {
        platform::ShellFileType type;
        t->GetDocString(type.fileTypeId, CDocTemplate::regFileTypeId);
        t->GetDocString(type.fileTypeName, CDocTemplate::regFileTypeName);
        t->GetDocString(type.filterExt, CDocTemplate::filterExt);
        platform::RegisterShellFileType(type, program, bCompat);
        // The desktop hears of the first document type with an extension:
        // that is the one its file manager opens the program on.
        if (!desktopDone && type.filterExt.GetLength() > 1 && type.filterExt[0] == '.') {
            platform::RegisterDesktopFileType(DesktopFileTypeOf(m_pszAppName, type),
                                              platform::ProgramPath());
            desktopDone = true;
        }
    }
}

// --- profile ---

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // May be called again: the old list goes first, and the pointer is cleared because a size of 0
    // returns without making a new one.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    // The menu has 16 command ids for recent files, so a request for 20 is cut to 16.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    if (nMaxMRU == 0)
        return;
    // Entries are stored as File1, File2 and so on in the profile, whose name InitApplication must
    // have set by now.
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                            static_cast<int>(nMaxMRU), m_pszProfileName);
    m_pRecentFileList->ReadList();
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    CString v;
    v.Format("%d", nValue);
    return WritePrivateProfileString(lpszSection, lpszEntry, v, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    // A value longer than 4095 characters is cut to fit, with one place kept for the closing zero.
    char buffer[4096];
    GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buffer,
                            sizeof buffer, m_pszProfileName);
    return CString(buffer);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

// --- printer ---

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) {
    return m_printer.GetDefaults(pPrintDlg);
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults) {
    m_printer.Update(bForceDefaults);
}

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld) {
    m_printer.Select(hDevNames, hDevMode, bFreeOld);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
    return m_printer.CreatePrinterDC(dc);
}

void CWinApp::SetPrintPrompt(PrintPrompt prompt) {
    g_printPrompt = prompt;
}

namespace {

// The copy belongs to the caller. A null or empty block gives null, and since GHND clears the new
// memory, a failed lock leaves zeros instead of stray bytes.
HGLOBAL CopyBlock(HGLOBAL block) {
    size_t size = block ? GlobalSize(block) : 0;
    if (size == 0)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(GHND, size);
    void* to = GlobalLock(copy);
    const void* from = GlobalLock(block);
    if (to && from)
        std::memcpy(to, from, size);
    GlobalUnlock(block);
    GlobalUnlock(copy);
    return copy;
}

} // namespace

// Starts from the current printer and, after OK, makes the choice current. The handles put in pPD
// are those m_printer holds, so the caller must not free them. FALSE when there is no printer or
// the user cancels.
BOOL CWinApp::DoPrintDialog(PRINTDLG* pPD) {
    if (!m_printer.GetDefaults(pPD))
        return FALSE;
    if (g_printPrompt) {
        if (!g_printPrompt(pPD))
            return FALSE;
        // The choice becomes the program's printer from now on.
        if (pPD->hDevNames != m_printer.DevNames() || pPD->hDevMode != m_printer.DevMode())
            m_printer.Select(pPD->hDevNames, pPD->hDevMode);
        return TRUE;
    }
    // The setup bit goes to the dialog as a separate argument, so it is taken out of the flags
    // here and put back from pPD afterwards.
    const BOOL setup = (pPD->Flags & PD_PRINTSETUP) != 0;
    CPrintDialog dlg(setup, pPD->Flags & ~static_cast<DWORD>(PD_PRINTSETUP), m_pMainWnd);
    // The dialog starts from, and owns, copies of the current choice.
    dlg.m_pd.hDevNames = CopyBlock(m_printer.DevNames());
    dlg.m_pd.hDevMode = CopyBlock(m_printer.DevMode());
    dlg.m_pd.nMinPage = pPD->nMinPage;
    dlg.m_pd.nMaxPage = pPD->nMaxPage;
    dlg.m_pd.nFromPage = pPD->nFromPage;
    dlg.m_pd.nToPage = pPD->nToPage;
    dlg.m_pd.nCopies = pPD->nCopies;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    HGLOBAL names = dlg.m_pd.hDevNames, mode = dlg.m_pd.hDevMode;
    // The dialog frees what it still holds, so its handles are cleared before the blocks pass to
    // m_printer.
    dlg.m_pd.hDevNames = dlg.m_pd.hDevMode = nullptr;
    if (names && mode)
        m_printer.Select(names, mode);
    // Keeps the caller's setup bit and takes the rest from the dialog, PD_COLLATE among them,
    // which the print loop reads to order the copies.
    pPD->Flags =
        (pPD->Flags & PD_PRINTSETUP) | (dlg.m_pd.Flags & ~static_cast<DWORD>(PD_PRINTSETUP));
    pPD->nFromPage = dlg.m_pd.nFromPage;
    pPD->nToPage = dlg.m_pd.nToPage;
    pPD->nCopies = dlg.m_pd.nCopies;
    // Read again because Select may have replaced the handles that GetDefaults put there.
    pPD->hDevNames = m_printer.DevNames();
    pPD->hDevMode = m_printer.DevMode();
    return TRUE;
}

void CWinApp::OnFilePrintSetup() {
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_PRINTSETUP;
    // A cancelled dialog also returns FALSE, so the message appears only when there is no printer
    // to choose from.
    if (!DoPrintDialog(&pd) && !m_printer.DevNames())
        AfxMessageBox(AFX_IDP_PRINTER_NONE, MB_OK | MB_ICONEXCLAMATION);
}

// --- messages, help, cursor ---

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
    (void)nIDPrompt;
    std::string text = lpszPrompt ? lpszPrompt : "";
    // In these runs there may be nobody to read the box, so its text also goes to the error
    // output.
    if (m_bScripted || m_bHeadless)
        std::cerr << "message box: " << text << std::endl;
    // Nothing the user was doing stays captured under a box.
    if (::GetCapture())
        ::ReleaseCapture();
    // An owner keeps the box in front of the program's window. The main window steps in when no
    // window is active, and may itself be null.
    HWND owner = ::GetActiveWindow();
    if (!owner && m_pMainWnd)
        owner = m_pMainWnd->m_hWnd;
    return ::MessageBox(owner, text.c_str(), AfxGetAppName(),
                        platform::MessageBoxes::WithFrameworkIcon(nType));
}

// A main window that is a CFrameWnd answers itself; with any other, or none, CallHelp records the
// command and its data.
void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    if (m_pMainWnd && m_pMainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(m_pMainWnd)->WinHelp(dwData, nCmd);
    else
        CallHelp(dwData, nCmd);
}

void CWinApp::CallHelp(DWORD_PTR dwData, UINT nCmd) {
    m_dwLastHelpData = dwData;
    m_nLastHelpCommand = nCmd;
}

// Calls with 1 and -1 must pair up, as CWaitCursor's constructor and destructor do; 0 shows the
// cursor again without changing the count.
void CWinApp::DoWaitCursor(int nCode) {
    if (nCode > 0)
        BeginWaitCursor();
    else if (nCode < 0)
        EndWaitCursor();
    else
        RestoreWaitCursor();
}

void CWinApp::HideApplication() {
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->ShowWindow(SW_HIDE);
}

// --- scripted runs ---

void CWinApp::StartScript(std::unique_ptr<platform::ScriptRunner> runner,
                          std::unique_ptr<platform::ScriptHost> host) {
    m_scriptHost = std::move(host);
    m_script = std::move(runner);
    m_bScripted = TRUE;
    // The handler captures this bare pointer, so it must be taken out before the runner is
    // destroyed; AfxWinMain does that on its way out.
    platform::ScriptRunner* run = m_script.get();
    platform::Desktop::SetIdleHandler([run]() { return run->Step(); });
}

BOOL CWinApp::ScriptFailed() const {
    return m_script && m_script->Failed();
}

// --- entry ---

int AfxWinMain(int argc, char** argv) {
    if (!g_app) {
        std::fprintf(stderr, "no application object\n");
        return 1;
    }
    return AfxWinMain(g_app, argc, argv);
}

// Returns 2 for bad arguments or an unreadable script, 1 when the display cannot open, startup
// fails or a script fails, and otherwise the program's own exit code.
int AfxWinMain(CWinApp* pApp, int argc, char** argv) {
    AfxInstallWindowHooks();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    platform::FrameworkArguments options;
    std::vector<platform::ScriptCommand> commands;
    try {
        options = platform::FrameworkArguments::Split(args);
        // The script is parsed before the display opens, so a mistake in it ends the run before
        // any window appears.
        if (!options.script.empty())
            commands = platform::ScriptCommand::ParseFile(options.script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    // The program sees only the arguments left once the framework's own options are taken out.
    pApp->SetArguments(options.rest);
    pApp->m_bHeadless = options.headless;

    std::unique_ptr<platform::InteractiveDisplay> display;
    std::unique_ptr<platform::InstanceLink> copies;
    // "/opt/tool.bin" gives "tool", the name under which running copies find one another. An empty
    // name means no link is made.
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).stem().string() : "";
    if (!options.headless) {
        // InitApplication has not run yet, so an application that was given no name has none here
        // and the fixed title is used.
        std::string title =
            pApp->m_strAppName.IsEmpty() ? "Quorvane" : static_cast<LPCTSTR>(pApp->m_strAppName);
        std::string error;
        display = platform::InteractiveDisplay::Open(title, error);
        if (!display) {
            std::fprintf(stderr, "cannot show the screen (%s); run with --headless\n",
                         error.c_str());
            return 1;
        }
    }
    // Registered messages broadcast to every window reach the program's
    // other running copies.  Headless runs (tests, scripts) stay apart from
    // everything else unless QOR_INSTANCE_DIR gathers them on purpose.
    const char* together = std::getenv("QOR_INSTANCE_DIR");
    if (!program.empty() && (!options.headless || (together && *together))) {
        copies = std::make_unique<platform::InstanceLink>(program);
        std::string error;
        // Not fatal: the program runs on without its other copies.
        if (!copies->Start(error))
            std::fprintf(stderr, "other running copies cannot be reached (%s)\n", error.c_str());
    }
    if (options.headless && !options.script.empty()) {
        // A scripted run without a screen repeats exactly: its time moves
        // only when the script says so.
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        platform::Clock::Freeze(now);
    }

    int code = 0;
    if (!pApp->InitApplication()) {
        code = 1;
    } else {
        if (!options.script.empty()) {
            auto host = std::make_unique<platform::DesktopScriptHost>();
            // The runner is built on a reference to the host. Moving the unique_ptr into
            // StartScript leaves the host at the same address, so the reference stays good.
            auto runner = std::make_unique<platform::ScriptRunner>(std::move(commands), *host,
                                                                   options.script, std::cerr);
            pApp->StartScript(std::move(runner), std::move(host));
        }
        // A program that declines to start still has its window destroyed and ExitInstance called.
        // A code of 0 becomes 1, so the caller can tell that Run was not reached.
        if (!pApp->InitInstance()) {
            if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
                pApp->m_pMainWnd->DestroyWindow();
            code = pApp->ExitInstance();
            if (code == 0)
                code = 1;
        } else {
            code = pApp->Run();
        }
    }
    // A failed script turns success into 1 but does not hide another exit code.
    if (code == 0 && pApp->ScriptFailed())
        code = 1;
    // The handler points at the runner inside pApp, so it goes first: no script step can then run
    // while the link and the display are being taken down.
    platform::Desktop::SetIdleHandler(nullptr);
    copies.reset();
    display.reset();
    platform::Desktop::InstallBackend(nullptr);
    return code;
}
