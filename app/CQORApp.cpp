#include "app/CQORApp.h"

#include "app/CPuzzleView.h"
#include "pages/CSearchIndex.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/CAboutDlg.h"
#include "app/CDefaultView.h"
#include "app/CHelpWnd.h"
#include "app/CMainFrame.h"
#include "app/CQORDocTemplate.h"
#include "app/CSplashDlg.h"
#include "app/core/AppMessages.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "controls/CBMPButton.h"
#include "controls/CPopupList.h"
#include "controls/util/PathHelpers.h"
#include "forms/CFormWnd.h"
#include "forms/FormFont.h"
#include "pages/CHTMLPopupWnd.h"
#include "platform/core/CFileStatus.h"
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"
#include "platform/core/FileInUse.h"
#include "platform/core/Library.h"
#include "platform/core/PathResolver.h"
#include "platform/core/ProfileBatch.h"
#include "platform/core/SystemPaths.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/MenuLoop.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "printing/CPreview.h"
#include "printing/CPrintFormsDlg.h"
#include "printing/GetPrintValue.h"

namespace {

constexpr const char* kToDoCommandLine = "/TODOLIST";

BOOL FileExists(LPCTSTR path) {
    CFileStatus status;
    return path && *path && CFile::GetStatus(path, status);
}

CString NameOfPath(const CString& path) {
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CQORApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
END_MESSAGE_MAP()

CQORApp* QORGetApp() {
    return dynamic_cast<CQORApp*>(AfxGetApp());
}

CQORApp::CQORApp() : CWinApp("Quorvane") {}

CQORApp::~CQORApp() {
    m_pHelp.reset();
    m_pSplash.reset();
    ReleaseLock();
}

BOOL CQORApp::IsToDoCommandLine(LPCTSTR cmdLine) {
    return cmdLine && std::strncmp(cmdLine, kToDoCommandLine, 9) == 0;
}

BOOL CQORApp::IsBareToDoCommandLine(LPCTSTR cmdLine) {
    return cmdLine && std::strcmp(cmdLine, kToDoCommandLine) == 0;
}

// --- single instance ---

BOOL CQORApp::InitApplication() {
    m_nShowAppMsg = ::RegisterWindowMessage("QOR_SHOWAPP");
    m_nStartToDoMsg = ::RegisterWindowMessage("QOR_START_TODO");
    if (m_strProgramDir.IsEmpty())
        GetProgramDir(m_strProgramDir);

    if (!AcquireLock())
        return FALSE;
    return CWinApp::InitApplication();
}

std::vector<CString> CQORApp::LockPlaces() const {
    // Never the program's folder: an installation for all users takes no
    // file there, and one lock there would turn away every other user.  The
    // user's own folders hold it, the same for every copy of this user.
    std::vector<CString> places;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        places.push_back(PathResolver::ToWindows(std::string(runtime) + "/" + kLockFileName));
    places.push_back(PathResolver::ToWindows(platform::WindowsDirectory() + "/" + kLockFileName));
    return places;
}

BOOL CQORApp::OpenLock(const CString& path, CFileException& error) {
    // Created when missing but never emptied: the same open serves a lock
    // file left by a crash.
    const UINT mode = CFile::modeReadWrite | CFile::typeBinary | CFile::shareExclusive |
                      CFile::modeCreate | CFile::modeNoTruncate;
    if (!m_lockFile.Open(path, mode, &error))
        return FALSE;
    // A closing copy deletes its lock file once it is free; one opened just
    // before that delete locks a file nobody else can find any more.
    struct stat held {
    }, named{};
    if (::fstat(m_lockFile.m_hFile, &held) != 0 ||
        ::stat(platform::ToHostPath(std::string(path)).c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        m_lockFile.Abort();
        error.m_cause = CFileException::sharingViolation;
        return FALSE;
    }
    return TRUE;
}

BOOL CQORApp::AcquireLock() {
    const std::vector<CString> places = LockPlaces();
    size_t place = 0;
    // Bounded in time, not in tries: a hung holder costs each try the
    // broadcast's whole timeout.
    const DWORD start = ::GetTickCount();
    for (;;) {
        CFileException error;
        if (OpenLock(places[place], error)) {
            m_strLockPath = places[place];
            return TRUE;
        }
        if (error.m_cause != CFileException::sharingViolation) {
            // No lock file can be made here: the next place, and when there
            // is none the program runs without a lock.
            if (++place == places.size())
                return TRUE;
            continue;
        }
        // Another copy holds the lock: bring it to the front and end.  The
        // broadcast reaches the other copies through the framework's channel;
        // a copy that hangs costs this start only the timeout.
        DWORD_PTR answer = 0;
        ::SendMessageTimeout(HWND_BROADCAST, m_nShowAppMsg, 0, 0, SMTO_ABORTIFHUNG, kShowAppTimeout,
                             &answer);
        // Nobody came to the front: the holder is closing (or not yet
        // showing), and the lock is about to be free or answered for.
        if (answer != 0 || ::GetTickCount() - start >= kLockRetryLimit)
            return FALSE;
        ::Sleep(kLockRetryWait);
    }
}

void CQORApp::ReleaseLock() {
    if (!m_lockFile.IsOpen())
        return;
    m_lockFile.Close();
    platform::UnlinkUnlessInUse(platform::ToHostPath(std::string(m_strLockPath)));
}

// --- start ---

BOOL CQORApp::InitInstance() {
    LoadStdProfileSettings(4);

    LOGFONT font{};
    font.lfHeight = -13;
    font.lfWeight = 400;
    font.lfPitchAndFamily = 0x22;
    m_hGuiFont = ::CreateFontIndirect(&font);

    m_pDocTemplate = new CQORDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CQORDoc),
                                         RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDefaultView));
    AddDocTemplate(m_pDocTemplate);

    if (!LoadContentModule()) {
        AfxMessageBox("Failed to load QOR module!", MB_OK);
        return FALSE;
    }
    if (!LoadPrintModule()) {
        AfxMessageBox("Failed to load QOR print module!", MB_OK);
        return FALSE;
    }
    if (!OpenBitmapLibrary()) {
        AfxMessageBox("Failed to load QOR bitmaps!", MB_OK);
        return FALSE;
    }
    m_bitmaps.ReadDisplayCaps();
    if (!InstallFormFont()) {
        AfxMessageBox("Failed to load QOR fonts!", MB_OK);
        return FALSE;
    }

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    PruneRecentFiles();
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
        const CString last = ReadLastFile();
        if (!last.IsEmpty() && FileExists(last)) {
            cmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
            cmdInfo.m_strFileName = last;
        }
    }
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    if (CMainFrame* frame = CMainFrame::GetMain())
        frame->DragAcceptFiles();

    m_dwSplashTime = ::GetTickCount();
    auto splash = std::make_unique<CSplashDlg>();
    if (splash->Create(m_bitmaps)) {
        splash->ShowWindow(SW_SHOWNA);
        splash->UpdateWindow();
        m_pSplash = std::move(splash);
        // The splash closes on time even when no message comes to make the
        // program idle.
        if (CMainFrame* frame = CMainFrame::GetMain())
            frame->SetTimer(CMainFrame::kSplashCloseTimerId, kSplashMinimum + 1, nullptr);
    }

    if (IsToDoCommandLine(m_lpCmdLine) && m_pDocument) {
        CQORNavigator* nav = m_pDocument->GetNavigator();
        if (!nav->GetHost())
            nav->SetHost(GetNavigatorHost());
        nav->Navigate(nullptr, m_lpCmdLine);
    }

    CDialog::SetDialogBkColor(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT));

    m_visitedLinks.RemoveAll();
    for (int i = 0; i < kMaxVisitedLinks; ++i) {
        CString key;
        key.Format("Anchor %i", i);
        CString link = GetProfileString("Anchors", key, "");
        if (link.IsEmpty())
            break;
        m_visitedLinks.AddTail(link);
    }
    m_bLinksLoaded = TRUE;
    return TRUE;
}

void CQORApp::PruneRecentFiles() {
    if (!m_pRecentFileList)
        return;
    for (int i = 0; i < m_pRecentFileList->GetSize();) {
        const CString path = (*m_pRecentFileList)[i];
        if (path.IsEmpty())
            break;
        if (!FileExists(path))
            m_pRecentFileList->Remove(i);
        else
            ++i;
    }
}

BOOL CQORApp::LoadContentModule() {
    return CFormModule::LoadContentModule();
}

BOOL CQORApp::LoadPrintModule() {
    CFormModule::SetPrintCallback(GetPrintValue);
    return CFormModule::LoadPrintModule();
}

BOOL CQORApp::OpenBitmapLibrary() {
    return m_bitmaps.Open();
}

std::vector<CString> CQORApp::FontResourcePlaces() {
    // The settings folder is the user's own, where the program's folder may
    // be read-only.  A settings folder that takes no file (a read-only home)
    // must not keep the program from starting: the user's runtime folder,
    // then the temporary folder, take the resource instead.
    std::vector<CString> places;
    places.push_back(platform::ToWindowsForm(platform::WindowsDirectory()).c_str());
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        places.push_back(PathResolver::ToWindows(runtime));
    char temp[MAX_PATH] = {};
    const DWORD n = ::GetTempPath(sizeof temp, temp);
    if (n > 0 && n < sizeof temp)
        places.push_back(temp);
    return places;
}

// The font resource is made anew at every start, in the first place that
// takes it.
BOOL CQORApp::InstallFormFont() {
    const std::vector<CString> places = FontResourcePlaces();
    for (size_t i = 0; i < places.size(); ++i) {
        m_strFontResourceDir = places[i];
        if (::InstallFormFont(m_strProgramDir, m_strFontResourceDir))
            return TRUE;
        // What this place got is taken back before the next is tried.
        ::RemoveFormFont(m_strProgramDir, m_strFontResourceDir);
    }
    return FALSE;
}

void CQORApp::RemoveFormFont() {
    if (m_strFontResourceDir.IsEmpty())
        m_strFontResourceDir = FontResourcePlaces().front();
    ::RemoveFormFont(m_strProgramDir, m_strFontResourceDir);
}

void CQORApp::UnloadPrintModule() {
    CFormModule::UnloadPrintModule();
}

void CQORApp::UnloadContentModule() {
    CFormModule::UnloadContentModule();
}

// --- documents ---

CDocument* CQORApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    CDocument* doc = CWinApp::OpenDocumentFile(lpszFileName);
    if (!doc)
        return nullptr;
    if (m_pDocument) {
        m_pDocument->GetDataObject()->GetToDoList()->WriteReminders();
        // A start on the to-do list shows it at once, without the start-up
        // step of its first file.
        if (!(m_bFirstOpenPending && IsBareToDoCommandLine(m_lpCmdLine)) && m_pMainWnd)
            m_pMainWnd->PostMessage(WM_APP_STARTUP, 0, 0);
        m_bFirstOpenPending = FALSE;
    }
    return doc;
}

void CQORApp::SetCurrentDocument(CQORDoc* pDoc) {
    m_pDocument = pDoc;
    if (pDoc)
        WriteProfileString("Last File", "Last File", pDoc->GetPathName());
}

CString CQORApp::ReadLastFile() {
    return GetProfileString("Last File", "Last File", "");
}

void CQORApp::ApplyGuiFont(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd || !m_hGuiFont)
        return;
    for (HWND child = ::GetWindow(pWnd->m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_hGuiFont), TRUE);
        ApplyGuiFont(CWnd::FromHandle(child));
    }
}

// --- splash and messages ---

BOOL CQORApp::IsSplashShown() const {
    return m_pSplash && m_pSplash->m_hWnd;
}

void CQORApp::CloseSplash(BOOL bringToFront) {
    if (!IsSplashShown())
        return;
    m_pSplash->DestroyWindow();
    m_pSplash.reset();
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        m_pMainWnd->UpdateWindow();
        // A control of the main window that has the focus keeps it: the key
        // that closed the splash is on its way to that control.
        HWND focus = ::GetFocus();
        const BOOL focusInside = focus && ::IsChild(m_pMainWnd->m_hWnd, focus);
        if (bringToFront)
            m_pMainWnd->SetForegroundWindow();
        else if (!focusInside)
            m_pMainWnd->SetFocus();
    }
}

DWORD CQORApp::SplashTimeLeft() const {
    if (!IsSplashShown())
        return 0;
    const DWORD shown = ::GetTickCount() - m_dwSplashTime;
    return shown < kSplashMinimum ? kSplashMinimum - shown : 0;
}

void CQORApp::CloseSplashAfterMinimum() {
    if (!IsSplashShown())
        return;
    // On a frozen clock the wait is only the clock moving on.
    if (const DWORD left = SplashTimeLeft())
        ::Sleep(left);
    CloseSplash(FALSE);
}

BOOL CQORApp::PreTranslateMessage(MSG* pMsg) {
    if (IsSplashShown()) {
        switch (pMsg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            CloseSplash(FALSE);
            break;
        default:
            break;
        }
    }
    // A window tracking the mouse in a loop of its own holds the capture;
    // the program's shortcut keys still reach the main frame.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        HWND holder = CapturingTracker();
        if (holder && frame && frame->m_hWnd && frame->m_hAccelTable &&
            frame->GetLastActivePopup() == frame) {
            ::ReleaseCapture();
            if (::TranslateAccelerator(frame->m_hWnd, frame->m_hAccelTable, pMsg))
                return TRUE;
            // Alt opens the frame's menu, which needs the mouse itself.
            if (::GetKeyState(VK_MENU) >= 0 && pMsg->wParam != VK_MENU && ::IsWindow(holder))
                ::SetCapture(holder);
        }
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

HWND CQORApp::CapturingTracker() {
    HWND capture = ::GetCapture();
    CWnd* wnd = capture ? CWnd::FromHandlePermanent(capture) : nullptr;
    if (!wnd)
        return nullptr;
    if (dynamic_cast<CBMPButton*>(wnd) || dynamic_cast<CHTMLPopupWnd*>(wnd) ||
        dynamic_cast<CPopupList*>(wnd))
        return capture;
    return nullptr;
}

BOOL CQORApp::ProcessMessageFilter(int code, LPMSG lpMsg) {
    if (!lpMsg)
        return CWinApp::ProcessMessageFilter(code, lpMsg);
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    // In a menu or dialog over a form, the form's shortcut keys still work
    // (the form's print preview is such a dialog).
    if (m_pFormWnd && m_pFormWnd->m_hWnd && frame && frame->m_hWnd && frame->m_hAccelTable) {
        CWnd* popup = frame->GetLastActivePopup();
        const BOOL overForm = popup == frame || (popup && popup->IsKindOf(RUNTIME_CLASS(CPreview)));
        HWND parent = ::GetParent(m_pFormWnd->m_hWnd);
        if (overForm && parent && ::TranslateAccelerator(parent, frame->m_hAccelTable, lpMsg))
            return TRUE;
    }
    // Alt in a dialog over the frame while a tracking window holds the
    // mouse: the dialog's own mnemonics need it back.
    if (lpMsg->message >= WM_KEYFIRST && lpMsg->message <= WM_KEYLAST && CapturingTracker() &&
        frame && frame->m_hWnd && frame->GetLastActivePopup() != frame &&
        (::GetKeyState(VK_MENU) < 0 || lpMsg->wParam == VK_MENU))
        ::ReleaseCapture();
    return CWinApp::ProcessMessageFilter(code, lpMsg);
}

DWORD CQORApp::CloseSplashIfDue() {
    if (!IsSplashShown())
        return 0;
    const DWORD shown = ::GetTickCount() - m_dwSplashTime;
    if (shown > kSplashMinimum) {
        CloseSplash(TRUE);
        return 0;
    }
    return kSplashMinimum + 1 - shown;
}

BOOL CQORApp::OnIdle(LONG lCount) {
    CloseSplashIfDue();
    return CWinApp::OnIdle(lCount);
}

CHelpWnd& CQORApp::GetHelpWnd() {
    if (!m_pHelp) {
        m_pHelp = std::make_unique<CHelpWnd>();
        m_pHelp->SetProgramDirectory(m_strProgramDir);
    }
    return *m_pHelp;
}

BOOL CQORApp::IsHelpShown() const {
    return m_pHelp && m_pHelp->IsOpen();
}

void CQORApp::ShowHelp(DWORD_PTR dwData, UINT nCmd) {
    switch (nCmd) {
    case HELP_QUIT:
        if (m_pHelp)
            m_pHelp->Close();
        return;
    case HELP_CONTEXT:
        // A topic number of the help file; anything larger is no topic.
        GetHelpWnd().ShowTopic(dwData <= 0xFFFF ? static_cast<UINT>(dwData) : CHelpWnd::kContents);
        return;
    case HELP_HELPONHELP:
        GetHelpWnd().ShowTopic(CHelpWnd::kUsingHelp);
        return;
    default:
        // Contents, index and the finder all open on the contents page.
        GetHelpWnd().ShowTopic(CHelpWnd::kContents);
        return;
    }
}

void CQORApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

// --- end ---

void CQORApp::PrintDownloadedForms() {
    CPrintFormsDlg::Run();
}

int CQORApp::ExitInstance() {
    // The settings the end writes reach each file in one write.
    platform::ProfileBatch settings;
    WriteProfileString("QOR EXES", "QOR EXE", NameOfPath(CString(platform::ProgramPath().c_str())));
    WriteProfileString("QOR EXES", "Reminder EXE", "REMINDER.EXE");
    if (m_pHelp)
        m_pHelp->Close();
    RemoveFormFont();
    if (m_hGuiFont) {
        ::DeleteObject(m_hGuiFont);
        m_hGuiFont = nullptr;
    }
    m_pSplash.reset();
    m_bitmaps.Close();
    UnloadPrintModule();
    UnloadContentModule();
    ReleaseLock();
    // A start that ended early never read the links: keep the stored ones.
    if (m_bLinksLoaded) {
        POSITION pos = m_visitedLinks.GetHeadPosition();
        for (int i = 0; i < kMaxVisitedLinks; ++i) {
            CString key;
            key.Format("Anchor %i", i);
            if (pos)
                WriteProfileString("Anchors", key, m_visitedLinks.GetNext(pos));
            else
                WriteProfileString("Anchors", key, nullptr);
        }
    }
    return CWinApp::ExitInstance();
}

// --- the shell, as the core sees it ---

INavigatorHost* CQORApp::GetNavigatorHost() {
    CMainFrame* frame = CMainFrame::GetMain();
    return frame ? frame->GetNavigatorHost() : nullptr;
}

CView* CQORApp::GetActiveView() {
    CMainFrame* frame = CMainFrame::GetMain();
    return frame ? frame->GetActiveView() : nullptr;
}

BOOL CQORApp::IsAppActive() {
    CMainFrame* frame = CMainFrame::GetMain();
    return frame && frame->m_hWnd && frame->IsAppActive();
}

BOOL CQORApp::IsFrameClosing() {
    CMainFrame* frame = CMainFrame::GetMain();
    return frame && frame->m_hWnd && frame->IsClosing();
}

BOOL CQORApp::ActiveViewLetsGo() {
    CMainFrame* frame = CMainFrame::GetMain();
    return !frame || frame->ActiveViewLetsGo();
}

void CQORApp::DropToPlaceholder(CDocument* doc) {
    if (CMainFrame* frame = CMainFrame::GetMain(); frame && frame->GetActiveDocument() == doc)
        frame->DropToPlaceholder();
}

void CQORApp::ShowPlaceholder() {
    if (CMainFrame* frame = CMainFrame::GetMain())
        frame->SwitchView(new CDefaultView);
}

BOOL CQORApp::IsStartPageShown() {
    CView* view = GetActiveView();
    return view && view->IsKindOf(RUNTIME_CLASS(CPuzzleView));
}

CSearchIndex* CQORApp::GetSearchIndex() {
    if (!m_pSearchIndex)
        m_pSearchIndex = std::make_unique<CSearchIndex>();
    return m_pSearchIndex.get();
}
