// What the document and the rest of the core ask of the program's shell:
// the frame, the view on screen and the services the shell opens.  The
// application object answers it in the running program; where there is
// none (tests of the core), there is no frame either.
#pragma once

#include "platform/core/WinTypes.h"

class CAnimTimer;
class CBMPLibrary;
class CDocument;
class CFormWnd;
class CQORDoc;
class CView;
class INavigatorHost;
class CStringList;
class CSearchIndex;

class IShellHost {
public:
    virtual ~IShellHost() = default;

    // The running program's shell: the application object when it answers
    // this interface, else null.
    static IShellHost* Get();

    // The document the program works on: the one whose contents were
    // cleared last.
    virtual CQORDoc* GetCurrentDocument() = 0;
    virtual void SetCurrentDocument(CQORDoc* doc) = 0;

    // The navigator's host (the main frame's host side), or null without a
    // main frame.
    virtual INavigatorHost* GetNavigatorHost() = 0;
    // The view on screen, or null.
    virtual CView* GetActiveView() = 0;
    // Whether the program is the active application.
    virtual BOOL IsAppActive() = 0;
    // Whether the main frame is in the middle of closing (the close may
    // still be refused).
    virtual BOOL IsFrameClosing() { return FALSE; }
    // Whether the view on screen gives up its place (or there is none).
    virtual BOOL ActiveViewLetsGo() = 0;
    // When the frame shows `doc`, replaces its view by the placeholder
    // without asking it (it was asked already; the contents are going).
    virtual void DropToPlaceholder(CDocument* doc) = 0;
    // Shows the placeholder view, asking the view on screen first.
    virtual void ShowPlaceholder() = 0;
    // Whether the start page is the view on screen.
    virtual BOOL IsStartPageShown() = 0;
    // The form window open now, or null: the form window makes itself the
    // one when it shows a form and stops being it when it goes.
    virtual CFormWnd* GetActiveFormWnd() = 0;
    virtual void SetActiveFormWnd(CFormWnd* wnd) = 0;

    // What page windows share with the rest of the program: the named
    // pictures, the animation registry and the visited links.  Null where
    // the shell keeps none.
    virtual CBMPLibrary* GetSharedBitmaps() { return nullptr; }
    virtual CAnimTimer* GetSharedAnimTimer() { return nullptr; }
    virtual CStringList* GetVisitedLinkList() { return nullptr; }
    // The running shell's pictures and animation registry, else the caller's
    // own (tools and tests run without a shell).
    static CBMPLibrary& SharedBitmapsOr(CBMPLibrary& fallback);
    static CAnimTimer& SharedAnimTimerOr(CAnimTimer& fallback);
    // The running shell's current document, or null without a shell.
    static CQORDoc* CurrentDocument();
    // The start page's horizontal display scale (1 where none was worked
    // out); grids sized for the design divide their widths by it.
    virtual double GetDisplayScaleX() { return 1.0; }

    // Print Blank Forms: the downloaded print-form files, chosen and
    // printed.  Nothing where the shell has no printing.
    virtual void PrintDownloadedForms() {}
    // The word index of the full-text search, kept while the program runs;
    // null where the shell keeps none.
    virtual CSearchIndex* GetSearchIndex() { return nullptr; }
};
