// The program's one top-level window.  It holds exactly one view at a time
// and changes it only through SwitchView, which asks the view on screen to
// give up its place first; it drives the animation timer, runs the
// start-up step after a business file opened, answers the other running
// copies and guards closing.  Its host side (CMainFrameHost) answers the
// navigator.
#pragma once

#include "app/CMainFrameHost.h"
#include "platform/framework/CFrameWnd.h"

class CQORDoc;
class CQORNavigator;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr int kMaxWidth = 640;
    static constexpr int kMaxHeight = 480;
    // Technical support: a command of the Help menu and its topic.
    static constexpr UINT kTechSupportCommand = 32814;
    static constexpr UINT kTechSupportTopic = 78;
    // The timer that closes the splash once its time is up.
    static constexpr UINT_PTR kSplashCloseTimerId = 0x51A6;

    CMainFrame();
    ~CMainFrame() override;

    // The running program's main frame, or null.
    static CMainFrame* GetMain();

    // Makes the newly constructed (not yet created) view the frame's view.
    // FALSE when the view on screen refused to give up; the new view object
    // is deleted then and the old one stays.
    BOOL SwitchView(CView* pNewView);
    // Whether the view on screen lets go (WM_FORM_COMMITFIELD answered 0).
    // Asked whether or not the program is in the foreground: a value typed
    // into a form must never be lost because another program was active.
    BOOL ActiveViewLetsGo();
    // Replaces the view on screen by the invisible placeholder without
    // asking it (it was asked already, and its document is being cleared).
    void DropToPlaceholder();
    BOOL CanCloseActiveView();
    // Closes a print preview that stands in the frame, which puts back the
    // view it was shown from; nothing happens when there is none.
    void EndPreview();

    BOOL IsAppActive() const { return m_bAppActive; }
    BOOL IsShutdownApproved() const { return m_bShutdownApproved; }
    // Set while the frame is being closed, cleared when the close is
    // refused: views keep their own checks quiet meanwhile.
    BOOL IsClosing() const { return m_bClosing; }

    // The navigator's host: every path the navigator resolves becomes a
    // view of this frame.
    INavigatorHost* GetNavigatorHost() { return &m_host; }
    CQORNavigator* Navigator();

    // The help topic of a framework help id (command id + 0x10000, or a
    // window's resource id + 0x20000), judged by the view on screen; 0 when
    // the id has none.
    UINT HelpTopic(DWORD_PTR data);
    void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001) override;
    void OnTechSupport();
    void OnHelpUsing();

    // Edit commands act on the edit control that has the focus.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditUndo();
    void OnUpdateEditCopyCut(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);

    // The form commands (estimated value, note, bookkeeper) belong to the
    // form window that is open; with none they are off.
    void OnUpdateFormCommand(CCmdUI* pCmdUI);
    afx_msg void OnWriteNote();
    afx_msg void OnAttachBookkeeper();
    // Runs a field command in the current form window, if there is one.
    void ForwardFormCommand(UINT id);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    BOOL OnQueryEndSession() override;
    void OnEndSession(BOOL bEnding) override;
    void OnClose() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSysColorChange() override;
    void OnPaletteChanged(CWnd* pFocusWnd) override;
    BOOL OnQueryNewPalette() override;
    void OnParentNotify(UINT message, LPARAM lParam) override;
    LRESULT OnStartup();
    DECLARE_MESSAGE_MAP()

private:
    // The start-up step, once the splash has had its time: the frame to
    // the front and the reminders that are due.
    void FinishStartup();
    void OnSplashTime();
    static constexpr UINT_PTR kSplashTimerId = 0x51A5;

private:
    // The frame's size and place on a work area (never more than 640 by 480).
    static CRect FrameRect(const RECT& workArea);
    CQORDoc* Document();
    // Realises the start page's background palette; TRUE when any colour
    // changed (the frame, and a pop-up over it, are redrawn then).
    BOOL RealizeBackgroundPalette(BOOL force);
    // The focus window when it is an edit control, else null.
    static HWND FocusEdit();

    CMainFrameHost m_host{*this};
    BOOL m_bAppActive = TRUE;
    BOOL m_bShutdownApproved = FALSE;
    BOOL m_bClosing = FALSE;
};
