// A frame window: the top-level window of a document, holding its view
// (the pane with id AFX_IDW_PANE_FIRST), a menu bar, accelerators and
// control bars (children with ids from AFX_IDW_TOOLBAR on, stacked along
// the top, the status bar along the bottom).
//
// Commands are routed: the active view (and through it its document and
// the document's template), then the frame, then the application.  Before
// a menu or accelerator command runs, its update handler is asked, and a
// disabled command does nothing.  Pop-up menus are brought up to date the
// same way when they open.
//
// The title is "<document> - <program>".  Closing the main frame asks the
// documents to save their changes first; destroying it ends the message
// loop.
#pragma once

#include <vector>

#include "platform/framework/CWnd.h"
#include "platform/framework/Forward.h"

struct CCreateContext;

#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // Title from the resource's document string, menu and accelerators of
    // the same id, then the window.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // --- views and documents ---
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    CWnd* CreateView(CCreateContext* pContext, UINT nID = 0xE900 /* AFX_IDW_PANE_FIRST */);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    // --- layout, bars, menus ---
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The client area left for the view once the bars have their place.
    CRect GetPaneRect() const;
    void SetMessageText(LPCTSTR lpszText);
    const CString& GetMessageText() const { return m_strMessage; }
    // Accepts files dropped on the window (WM_DROPFILES).
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // Brings the items of a pop-up menu up to date through the update
    // handlers (what WM_INITMENUPOPUP does).
    void OnInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL bSysMenu);
    // TRUE when the command's update handler enables it (or, with none,
    // when someone handles it).
    BOOL IsCommandEnabled(UINT nID);

    // --- print preview ---
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL IsPreviewMode() const { return m_bPreviewMode; }

    // --- help ---
    // The help call every F1 of the program ends in: ids are the
    // framework's help ids, HID_BASE_COMMAND + a command or
    // HID_BASE_RESOURCE + a window's resource.  Programs may map them.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001 /* HELP_CONTEXT */);
    // F1 (ID_HELP): help on the menu item being chosen, else on the
    // active pop-up that knows its context, else on this frame.
    void OnHelp();
    // The help id F1 gives right now (0 when nobody names one).
    DWORD_PTR GetHelpContext();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnNcDestroy() override;
    void PostNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    virtual void OnDropFiles(const std::vector<CString>& files);

    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    CString m_strMessage;
    BOOL m_bPreviewMode = FALSE;
    UINT m_nIDTracking = 0; // the menu item under the cursor while a menu is open
    CCreateContext* m_pCreateContext = nullptr;

    DECLARE_MESSAGE_MAP()
};
