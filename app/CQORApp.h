// The program's one application object.  It keeps the program to a single
// running copy (the lock file "QOROPEN.$$$" in the user's runtime folder,
// never in the program's folder, which may be read-only), binds what
// the rest of the program needs at start (content module, print module,
// bitmap library, form font), creates the document template and opens the
// business file, shows the splash picture, and undoes all of it at exit.
// It also holds the process-wide things many windows reach through it: the
// current document, the bitmap library, the animation registry, the
// interface font and the visited links.
#pragma once

#include <memory>
#include <vector>

#include "app/core/IShellHost.h"
#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "platform/core/CFile.h"
#include "platform/core/CStringList.h"
#include "platform/framework/CWinApp.h"

class CQORDoc;
class CQORDocTemplate;
class CSplashDlg;
class CFormWnd;
class CHelpWnd;

class CQORApp : public CWinApp, public IShellHost {
public:
    static constexpr const char* kLockFileName = "QOROPEN.$$$";
    static constexpr int kMaxVisitedLinks = 50;
    // How long the splash picture stays at least, in milliseconds.
    static constexpr DWORD kSplashMinimum = 500;
    // The help topic on using help.
    static constexpr UINT kHelpOnHelpTopic = 67;
    // How long a start waits for the running copy to answer.
    static constexpr UINT kShowAppTimeout = 2000;
    // A start that finds the lock held but no copy that answers (one that
    // is closing or still starting) tries again, so many milliseconds
    // apart, for at most so many milliseconds before it gives up.
    static constexpr DWORD kLockRetryWait = 25;
    static constexpr DWORD kLockRetryLimit = 10000;

    CQORApp();
    ~CQORApp() override;

    BOOL InitApplication() override;
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ProcessMessageFilter(int code, LPMSG lpMsg) override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;

    CQORDoc* GetDocument() const { return m_pDocument; }
    // The document whose contents were cleared last; its path becomes the
    // profile's last file.
    void SetCurrentDocument(CQORDoc* pDoc) override;

    // --- the shell, as the core sees it ---
    CQORDoc* GetCurrentDocument() override { return m_pDocument; }
    INavigatorHost* GetNavigatorHost() override;
    CView* GetActiveView() override;
    BOOL IsAppActive() override;
    BOOL IsFrameClosing() override;
    BOOL ActiveViewLetsGo() override;
    void DropToPlaceholder(CDocument* doc) override;
    void ShowPlaceholder() override;
    BOOL IsStartPageShown() override;
    CString ReadLastFile();
    CFormWnd* GetActiveFormWnd() override { return m_pFormWnd; }
    void SetActiveFormWnd(CFormWnd* pWnd) override { m_pFormWnd = pWnd; }
    void ApplyGuiFont(CWnd* pWnd);
    HFONT GetGuiFont() const { return m_hGuiFont; }

    CBMPLibrary& GetBitmapLibrary() { return m_bitmaps; }
    CAnimTimer& GetAnimTimer() { return m_animTimer; }
    CStringList& GetVisitedLinks() { return m_visitedLinks; }
    CBMPLibrary* GetSharedBitmaps() override { return &m_bitmaps; }
    CAnimTimer* GetSharedAnimTimer() override { return &m_animTimer; }
    CStringList* GetVisitedLinkList() override { return &m_visitedLinks; }
    double GetDisplayScaleX() override { return m_dStartScaleX; }
    void PrintDownloadedForms() override;
    CSearchIndex* GetSearchIndex() override;
    CQORDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    UINT GetShowAppMessage() const { return m_nShowAppMsg; }
    UINT GetStartToDoMessage() const { return m_nStartToDoMsg; }

    // The program's folder, ending in a backslash (Windows form).  Tests
    // move it to a folder of their own.
    const CString& GetProgramDirectory() const { return m_strProgramDir; }
    void SetProgramDirectory(LPCTSTR dir) { m_strProgramDir = dir; }
    const CString& GetLockFilePath() const { return m_strLockPath; }
    BOOL HoldsLock() const { return m_lockFile.m_hFile != CFile::hFileNull; }
    BOOL IsSplashShown() const;
    // Closes the splash once it has been up for its minimum time, waiting
    // for what is left of it.
    void CloseSplashAfterMinimum();
    // Closes the splash once it has been up for more than its minimum
    // time; else the milliseconds until then (0 when it is not shown).
    DWORD CloseSplashIfDue();
    // Milliseconds the splash still has to stay up (0 when it is not shown).
    DWORD SplashTimeLeft() const;
    BOOL IsFirstOpenPending() const { return m_bFirstOpenPending; }
    CSplashDlg* GetSplash() const { return m_pSplash.get(); }

    // The help window, made on first use and kept for every later call.
    CHelpWnd& GetHelpWnd();
    BOOL IsHelpShown() const;
    // What a help call (the framework's WinHelp, after the main frame has
    // mapped its ids) shows: a topic, the contents, or nothing any more.
    void ShowHelp(DWORD_PTR dwData, UINT nCmd);

    // Whether a command line asks to start on the to-do list: its first 9
    // characters are "/TODOLIST" ("/TODOLIST", "/TODOLIST/3/5").
    static BOOL IsToDoCommandLine(LPCTSTR cmdLine);
    // Whether it is "/TODOLIST" and nothing more: only that start shows the
    // list without the start-up step (and so without reminders) of its file.
    static BOOL IsBareToDoCommandLine(LPCTSTR cmdLine);

    double m_dStartScaleX = 1.0;
    double m_dStartScaleY = 1.0;

protected:
    // What the start binds, in this order; each FALSE ends the start with
    // its message.  Tests stand in for them.
    virtual BOOL LoadContentModule();
    virtual BOOL LoadPrintModule();
    virtual BOOL OpenBitmapLibrary();
    virtual BOOL InstallFormFont();
    virtual void RemoveFormFont();
    virtual void UnloadPrintModule();
    virtual void UnloadContentModule();

    void OnAppAbout();
    DECLARE_MESSAGE_MAP()

    // Whether the mouse capture is held by one of the windows that track
    // the mouse in a loop of their own (bitmap button, pop-up page, pop-up
    // list); that window, or null.
    static HWND CapturingTracker();

private:
    // Where the lock file may go, in order: the user's runtime folder
    // ($XDG_RUNTIME_DIR), then the settings folder.
    std::vector<CString> LockPlaces() const;
    // Where the form font's resource may go, in order.
    static std::vector<CString> FontResourcePlaces();
    BOOL OpenLock(const CString& path, CFileException& error);
    BOOL AcquireLock();
    void ReleaseLock();
    void CloseSplash(BOOL bringToFront);
    void PruneRecentFiles();

    CFormWnd* m_pFormWnd = nullptr;
    HFONT m_hGuiFont = nullptr;
    std::unique_ptr<CSplashDlg> m_pSplash;
    std::unique_ptr<CHelpWnd> m_pHelp;
    DWORD m_dwSplashTime = 0;
    CQORDoc* m_pDocument = nullptr;
    CQORDocTemplate* m_pDocTemplate = nullptr;
    UINT m_nShowAppMsg = 0;
    UINT m_nStartToDoMsg = 0;
    CString m_strProgramDir;
    CString m_strLockPath;
    CString m_strFontResourceDir;
    CFile m_lockFile;
    BOOL m_bFirstOpenPending = TRUE;
    BOOL m_bLinksLoaded = FALSE;
    CStringList m_visitedLinks;
    std::unique_ptr<CSearchIndex> m_pSearchIndex;
    CBMPLibrary m_bitmaps;
    CAnimTimer m_animTimer;
};

// The running application object.
CQORApp* QORGetApp();
