// The program's shell as far as a view or window under test reaches it: the
// application object, with the document, view and form window that are
// current kept as plain members, and the shared pictures and animation
// timer only where the test lends them.
#pragma once

#include "app/core/IShellHost.h"
#include "platform/framework/CWinApp.h"

namespace wtest {

struct ShellStandIn : CWinApp, IShellHost {
    explicit ShellStandIn(LPCTSTR appName) : CWinApp(appName) {}

    CQORDoc* GetCurrentDocument() override { return doc; }
    void SetCurrentDocument(CQORDoc* d) override { doc = d; }
    INavigatorHost* GetNavigatorHost() override { return nullptr; }
    CView* GetActiveView() override { return view; }
    BOOL IsAppActive() override { return active; }
    BOOL IsFrameClosing() override { return closing; }
    BOOL ActiveViewLetsGo() override { return TRUE; }
    void DropToPlaceholder(CDocument*) override {}
    void ShowPlaceholder() override {}
    BOOL IsStartPageShown() override { return FALSE; }
    CFormWnd* GetActiveFormWnd() override { return activeForm; }
    void SetActiveFormWnd(CFormWnd* wnd) override { activeForm = wnd; }
    CBMPLibrary* GetSharedBitmaps() override { return bitmaps; }
    CAnimTimer* GetSharedAnimTimer() override { return animTimer; }

    CQORDoc* doc = nullptr;
    CView* view = nullptr;
    CFormWnd* activeForm = nullptr;
    BOOL active = TRUE;
    BOOL closing = FALSE;
    CBMPLibrary* bitmaps = nullptr;
    CAnimTimer* animTimer = nullptr;
};

} // namespace wtest
